// The terminal as a new user has it: 80 x 24, TERM without COLORTERM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"
#include "terminal/pty_process.h"
#include "terminal/pty_screen.h"

namespace ansireel::testing {
namespace {

constexpr int kWaitMs = 10000;

PtyProcess::Options Started(std::vector<std::string> argv, const std::string& dir, int rows, const std::string& term) {
  PtyProcess::Options o;
  o.argv = std::move(argv);
  o.directory = dir;
  o.rows = rows;
  o.environment = {"TERM=" + term, "COLORTERM="};
  return o;
}

// The editor in a terminal one row short: it asks for 80 x 25, says how to
// get it, and q leaves at once (as Esc and Ctrl-C do).
TEST(TerminalSize, TheEditorSaysHowToGrowAndQLeaves) {
  for (const char* leave : {"q", "\x1B"}) {
    TempDir dir;
    PtyScreen run(Started({ANSIREEL_BINARY, "--no-sound"}, dir.path(), 24, "xterm"));
    EXPECT_TRUE(run.WaitForRow(0, "Make the window larger")) << run.Row(12);
    EXPECT_NE(run.process().output().find("\x1B[8;25;80t"), std::string::npos);
    run.process().Send(leave);
    EXPECT_EQ(run.process().Wait(kWaitMs), 0);
    EXPECT_NE(run.process().output().rfind("\x1B[8;24;80t"), std::string::npos) << "the size asked back";
  }
}

// TERM's 256-colour form: the VGA colours as the nearest of the 256, the
// brown a brown (130), not the terminal's own olive.
TEST(TerminalColours, TermsOwnFormChoosesTheColours) {
  TempDir dir;
  dir.Write("brown.ans", "\x1B[33mBROWN");
  const struct {
    std::string term;
    std::vector<std::string> extra;
    std::string sgr;
  } kCases[] = {
      {"xterm-256color", {}, "38;5;130"},
      {"xterm", {}, "[33"},
      {"xterm", {"--colours", "truecolor"}, "38;2;170;85;0"},
      {"xterm-256color", {"--colours", "16"}, "[33"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.term);
    std::vector<std::string> argv = {ANSIREEL_BINARY, "play", dir.File("brown.ans"), "--no-sound", "--baud", "0"};
    argv.insert(argv.end(), c.extra.begin(), c.extra.end());
    PtyScreen run(Started(argv, dir.path(), 26, c.term));
    ASSERT_TRUE(run.WaitForRow(1, "BROWN")) << run.Row(1);
    EXPECT_NE(run.process().output().find(c.sgr), std::string::npos);
    run.process().Send("q");
    EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  }
}

}  // namespace
}  // namespace ansireel::testing

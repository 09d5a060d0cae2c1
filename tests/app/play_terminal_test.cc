// `ansireel play` on a pseudo-terminal: the keys, the progress row, the
// terminal given back after the end, a SIGTERM and bad input, standard
// input as the file.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/session.h"
#include "terminal/emulator.h"
#include "terminal/pty_process.h"

namespace ansireel::testing {
namespace {

constexpr int kWaitMs = 10000;

// A file that takes minutes at 300 bps: a title row, then rows of digits,
// then the last row.
std::string LongFile() {
  std::string file = "\x1B[2J\x1B[1;1HSTART\r\n";
  for (int i = 0; i < 40; ++i) file += std::string(60, static_cast<char>('0' + i % 10)) + "\r\n";
  return file + "\x1B[25;1HTHE END";
}

class PlayRun {
 public:
  PlayRun(std::vector<std::string> args, int rows = 26)
      : process_(Options(std::move(args), rows)), em_(rows, 80) {}

  static PtyProcess::Options Options(std::vector<std::string> args, int rows) {
    PtyProcess::Options o;
    o.argv = std::move(args);
    o.rows = rows;
    o.environment = {"TERM=xterm"};
    return o;
  }

  PtyProcess& process() { return process_; }
  bool WaitForRow(int row, const std::string& text, int timeout_ms = kWaitMs) {
    return process_.ReadUntil(
        [&](const std::string& out) {
          em_.Feed(out.substr(fed_));
          fed_ = out.size();
          return Row(row).find(text) != std::string::npos;
        },
        timeout_ms);
  }
  std::string Row(int row) const { return EmulatorRow(em_, row, 80); }

 private:
  PtyProcess process_;
  Emulator em_;
  size_t fed_ = 0;
};

bool ModesRestored(const PtyProcess& p) {
  const termios now = p.Modes();
  const termios& was = p.initial_modes();
  return now.c_iflag == was.c_iflag && now.c_oflag == was.c_oflag && now.c_lflag == was.c_lflag &&
         now.c_cflag == was.c_cflag;
}

bool ScreenGivenBack(const std::string& out) {
  const size_t taken = out.rfind("\x1B[?1049h");
  const size_t left = out.rfind("\x1B[?1049l");
  return taken != std::string::npos && left != std::string::npos && left > taken;
}

TEST(PlayTerminal, KeysPauseSpeedEndAndQuit) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.process().started());
  ASSERT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  EXPECT_TRUE(run.WaitForRow(26, "300 bps")) << run.Row(26);
  EXPECT_NE(run.Row(26).find("long.ans"), std::string::npos) << run.Row(26);
  run.process().Send(" ");
  ASSERT_TRUE(run.WaitForRow(26, "paused")) << run.Row(26);
  run.process().Send(" ++");
  ASSERT_TRUE(run.WaitForRow(26, "2400 bps")) << run.Row(26);
  run.process().Send("-");
  ASSERT_TRUE(run.WaitForRow(26, "1200 bps")) << run.Row(26);
  run.process().Send("\x1B[F");  // End
  ASSERT_TRUE(run.WaitForRow(25, "THE END")) << run.Row(25);
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_TRUE(ModesRestored(run.process()));
  EXPECT_TRUE(ScreenGivenBack(run.process().output()));
}

TEST(PlayTerminal, SigtermGivesTheTerminalBack) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
  EXPECT_TRUE(ModesRestored(run.process()));
  EXPECT_TRUE(ScreenGivenBack(run.process().output()));
}

TEST(PlayTerminal, ExitsAtTheEndOfAPipe) {
  TempDir dir;
  dir.Write("small.ans", "\x1B[2J\x1B[5;5HPIPED\x1A" "never drawn");
  PlayRun run({"/bin/sh", "-c", "cat '" + dir.File("small.ans") + "' | " + ANSIREEL_BINARY +
                                    " play - --baud 0 --exit-at-end --no-sound"});
  EXPECT_TRUE(run.WaitForRow(5, "PIPED")) << run.Row(5);
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_EQ(run.process().output().find("never drawn"), std::string::npos);
  EXPECT_TRUE(ModesRestored(run.process()));
}

TEST(PlayTerminal, BadInputLeavesTheTerminalUntouched) {
  TempDir dir;
  dir.Write("good.ans", "x");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"play", dir.File("good.ans"), dir.File("missing.ans")}, "missing.ans: No such file or directory"},
      {{"play", dir.path()}, "Is a directory"},
      {{"play", "-"}, "standard input"},
      {{"play", dir.File("good.ans"), "--speed", "3"}, "unknown option --speed"},
      {{"play", dir.File("good.ans"), "--baud", "100"}, "--baud"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ANSIREEL_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    PlayRun run(argv);
    EXPECT_NE(run.process().Wait(kWaitMs), 0) << c.message;
    run.process().ReadUntilQuiet(100, 1000);
    EXPECT_NE(run.process().output().find(c.message), std::string::npos) << run.process().output();
    EXPECT_EQ(run.process().output().find("\x1B[?1049h"), std::string::npos) << c.message;
  }
}

}  // namespace
}  // namespace ansireel::testing

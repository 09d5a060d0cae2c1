// --continue in the terminal: the canvas of the earlier sitting at once, and
// a file that cannot be carried on refused before the terminal is taken.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/session.h"
#include "terminal/pty_process.h"
#include "terminal/pty_screen.h"

namespace ansireel::testing {
namespace {

constexpr int kWaitMs = 10000;

// Runs in the directory that holds the earlier files. The closing true and false answer the
// attributes query but not the kitty one.
PtyProcess::Options Continuing(const TempDir& dir, const std::string& name) {
  return PtyProcess::Options{
      {ANSIREEL_BINARY, "--no-sound", "--continue", name}, dir.path(), 80, 25, {"TERM=xterm"}, true, false};
}

TEST(TerminalContinue, TheEarlierSittingIsOnTheCanvasAndTheDrawingGoesOn) {
  Session first;
  first.Run("Down*2 \"first sitting\"", "pic");
  PtyScreen screen(Continuing(first.dir, "pic"));
  PtyProcess& p = screen.process();
  ASSERT_TRUE(p.started());
  // The status line shows that the editor is ready for keys, so row 3 can be checked without a
  // wait of its own.
  ASSERT_TRUE(screen.WaitForRow(24, "DRAW IS OFF", kWaitMs));
  EXPECT_NE(screen.Row(3).find("first sitting"), std::string::npos) << screen.Row(3);
  // No cursor key is sent first: the text joins up only if the cursor was also carried over from
  // the first sitting.
  p.Send(" and the second");
  ASSERT_TRUE(screen.WaitForRow(3, "first sitting and the second", kWaitMs)) << screen.Row(3);
  ::kill(p.pid(), SIGTERM);
  EXPECT_EQ(p.Wait(kWaitMs), 143);
  // The same keys in a single sitting must give the same text file as the two sittings did.
  Session whole;
  const SessionRun one = whole.Run("Down*2 \"first sitting\" \" and the second\"", "pic");
  EXPECT_EQ(first.dir.Read("pic.TXT"), one.text);
}

TEST(TerminalContinue, ARefusedFileLeavesTheTerminalUntouched) {
  TempDir dir;
  dir.Write("pic.ANS", "not a recording");
  PtyProcess p(Continuing(dir, "pic"));
  ASSERT_TRUE(p.started());
  // Wait also drains the last output, so the refusal message can be searched below.
  EXPECT_EQ(p.Wait(kWaitMs), 1);
  const std::string& out = p.output();
  EXPECT_EQ(out.find("\x1B[?1049h"), std::string::npos) << out;
  EXPECT_NE(out.find("ansireel --open pic.ANS"), std::string::npos) << out;
  EXPECT_EQ(dir.Read("pic.ANS"), "not a recording");
}

}  // namespace
}  // namespace ansireel::testing

// A headless run ends on SIGTERM, SIGHUP and SIGINT as a terminal run does:
// both files complete (closing, SAUCE record, text companion), status 128 +
// the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "files/art_closing.h"
#include "formats/sauce.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

void ExpectComplete(const TempDir& dir) {
  const std::string art = dir.Read("pic.ANS").value_or("");
  const std::optional<SauceRecord> record = ReadSauce(art).record;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title.substr(0, 4), "Kept");
  EXPECT_EQ(ScanClosing(art, BeforeSauce(art, record).size()).verdict, ClosingVerdict::kOwn);
  const std::string text = dir.Read("pic.TXT").value_or("");
  EXPECT_GE(text.size(), 81u * 3);
  EXPECT_EQ(text.size() % 81, 0u);
  EXPECT_FALSE(dir.Exists("pic.ANS.sitting"));
}

TEST(HeadlessSignals, EndTheRunWithBothFilesComplete) {
  for (const auto& [signal_number, status] : {std::pair{SIGTERM, 143}, std::pair{SIGHUP, 129}, std::pair{SIGINT, 130}}) {
    TempDir dir;
    dir.Write("long.script", "\"pic\" Return \"abcdefghij\"*30000 Alt-1*20000\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::execl(ANSIREEL_BINARY, ANSIREEL_BINARY, "--script", dir.File("long.script").c_str(), "--dir",
              dir.path().c_str(), "--title", "Kept", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Once the drawing has begun.
    for (int i = 0; i < 400 && !dir.Exists("pic.TXT"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, signal_number);
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status)) << signal_number;
    EXPECT_EQ(WEXITSTATUS(wait_status), status);
    ExpectComplete(dir);
  }
}

// The same without a real signal: the run asks its interruption at key waits.
TEST(HeadlessSignals, AnInterruptionEndsTheInputAsAHangUp) {
  Session s;
  s.options.recording.title = "Kept";
  int asked = 0;
  s.options.interrupted = [&asked] { return ++asked > 50 ? 143 : 0; };
  const SessionRun run = s.Run("\"first\" Down Return \"row two\" \"abc\"*2000", "pic");
  EXPECT_EQ(run.outcome.status, 143);
  ExpectComplete(s.dir);
}

}  // namespace
}  // namespace ansireel::testing

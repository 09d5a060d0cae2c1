// The editor's own files: a link, a directory or a FIFO planted under
// NAME.TXT or NAME.ANS is refused with one line naming it and left alone;
// an old recording is replaced only once both files can be made, and never
// without the lock in hand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/session.h"
#include "system/file_system.h"

namespace ansireel::testing {
namespace {

constexpr const char* kDrawing = "\"drawn before\" Esc \"Y\" \"N\"";

TEST(FilesNotOurs, ALinkPlantedAsTheTextCompanionIsRefused) {
  TempDir outside;
  outside.Write("victim", "precious");
  for (const char* answer : {"", "\"y\" Return"}) {
    Session s;
    if (*answer) {
      ASSERT_EQ(s.Run(kDrawing, "pic").outcome.status, 0);
    }
    const std::string before = s.dir.Read("pic.ANS").value_or("");
    std::filesystem::remove(s.dir.File("pic.TXT"));
    ASSERT_EQ(::symlink(outside.File("victim").c_str(), s.dir.File("pic.TXT").c_str()), 0);
    const HeadlessOutcome run = s.RunRaw(std::string("\"pic\" Return ") + answer + " \"new\" Esc \"Y\" \"N\"");
    EXPECT_EQ(run.status, 40) << answer;  // ELOOP
    EXPECT_EQ(run.report,
              "ansireel: cannot create pic.TXT: it is a symbolic link, not a regular file, and is left alone (I/O error 40)");
    EXPECT_EQ(outside.Read("victim"), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(s.dir.File("pic.TXT")));
    // The old recording is still there, as it was.
    if (*answer) {
      EXPECT_EQ(s.dir.Read("pic.ANS"), before);
    }
  }
}

TEST(FilesNotOurs, ContinueRefusesALinkedOrSpecialArtFile) {
  Session drawn;
  ASSERT_EQ(drawn.Run(kDrawing, "pic").outcome.status, 0);
  const std::string art = drawn.dir.Read("pic.ANS").value_or("");
  for (const char* kind : {"link", "fifo", "text link"}) {
    SCOPED_TRACE(kind);
    Session s;
    TempDir outside;
    outside.Write("pic.ANS", art);
    outside.Write("pic.TXT", "theirs");
    const std::string kind_name = kind;
    if (kind_name == "link") {
      ASSERT_EQ(::symlink(outside.File("pic.ANS").c_str(), s.dir.File("pic.ANS").c_str()), 0);
    } else if (kind_name == "fifo") {
      ASSERT_EQ(::mkfifo(s.dir.File("pic.ANS").c_str(), 0644), 0);
    } else {
      s.dir.Write("pic.ANS", art);
      ASSERT_EQ(::symlink(outside.File("pic.TXT").c_str(), s.dir.File("pic.TXT").c_str()), 0);
    }
    s.options.recording.continueName = "pic";
    const HeadlessOutcome run = s.RunRaw("\"more\" Esc \"Y\" \"N\"");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.report.find(kind_name == "text link" ? "pic.TXT: it is a symbolic link" : "pic.ANS: it is a"),
              std::string::npos)
        << run.report;
    EXPECT_EQ(outside.Read("pic.ANS"), art);
    EXPECT_EQ(outside.Read("pic.TXT"), "theirs");
    if (kind_name == "text link") {
      EXPECT_EQ(s.dir.Read("pic.ANS"), art);
    }
  }
}

// A text companion that cannot be made (here a directory under its name)
// ends the run before the old recording goes.
TEST(FilesNotOurs, TheOldRecordingStaysWhenTheTextCompanionCannotBeMade) {
  Session s;
  ASSERT_EQ(s.Run(kDrawing, "pic").outcome.status, 0);
  const std::string before = s.dir.Read("pic.ANS").value_or("");
  std::filesystem::remove(s.dir.File("pic.TXT"));
  std::filesystem::create_directory(s.dir.File("pic.TXT"));
  const HeadlessOutcome run = s.RunRaw("\"pic\" Return \"y\" Return \"new\" Esc \"Y\" \"N\"");
  EXPECT_EQ(run.status, 21);
  EXPECT_NE(run.report.find("pic.TXT: Is a directory"), std::string::npos) << run.report;
  EXPECT_EQ(s.dir.Read("pic.ANS"), before);
}

// A second editor tries the name at the moment the old recording is
// replaced: the lock is already held, so it is turned away.
TEST(FilesNotOurs, ASecondEditorCannotSlipInWhileTheOldRecordingIsReplaced) {
  Session s;
  ASSERT_EQ(s.Run(kDrawing, "pic").outcome.status, 0);
  int tried = 0;
  s.options.faults.after_rename = [&](const std::string& name) {
    if (name != "pic.ANS") return;
    ++tried;
    FileSystem second(s.dir.path());
    EXPECT_FALSE(second.Lock("pic.ANS", /*create=*/true)) << "the second editor took the name";
  };
  const HeadlessOutcome run = s.RunRaw("\"pic\" Return \"y\" Return \"new\" Esc \"Y\" \"N\"");
  EXPECT_EQ(run.status, 0) << run.report;
  EXPECT_EQ(tried, 1);
  EXPECT_NE(s.dir.Read("pic.ANS").value_or("").find("new"), std::string::npos);
  EXPECT_EQ(s.dir.Read("pic.ANS").value_or("").find("drawn before"), std::string::npos);
}

}  // namespace
}  // namespace ansireel::testing

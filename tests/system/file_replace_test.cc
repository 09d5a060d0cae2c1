#include "system/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/session.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

namespace fs = std::filesystem;

int FileCount(const testing::TempDir& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir.path()), {}));
}

// How a write that must fail ends the run.
template <typename Write>
ProgramEnd EndOf(Write write) {
  try {
    write();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the write should have failed";
  return {};
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WholeFile, ReplacesTheFileWhole) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  WriteFileWhole(files, "art.png", "old picture");
  WriteFileWhole(files, "art.png", "new picture");
  EXPECT_EQ(dir.Read("art.png").value_or(""), "new picture");
  EXPECT_EQ(FileCount(dir), 1);
}

// A new file gets what any program's new file gets (the umask applied); one
// replaced keeps its own permissions.
TEST(WholeFile, KeepsTheReplacedFilesPermissionsAndGivesANewOneTheUsualOnes) {
  testing::TempDir dir;
  std::ofstream(dir.File("plain")) << "made as programs make files";
  FileSystem files(dir.path());
  WriteFileWhole(files, "new.png", "picture");
  EXPECT_EQ(ModeOf(dir.File("new.png")), ModeOf(dir.File("plain")));
  for (const mode_t mode : {0600, 0640, 0664}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(dir.File("new.png").c_str(), mode), 0);
    WriteFileWhole(files, "new.png", "again");
    EXPECT_EQ(ModeOf(dir.File("new.png")), mode);
  }
  WriteFileWhole(files, "new.png", "beside", "new.png.fresh");
  EXPECT_EQ(ModeOf(dir.File("new.png")), 0664u);
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  WriteFileWhole(files, "art.png", "old picture");
  files.faults.disk_space_bytes = 4;
  const ProgramEnd end = EndOf([&] { WriteFileWhole(files, "art.png", "a picture that does not fit"); });
  EXPECT_EQ(end.status, 28);
  EXPECT_EQ(end.report, "ansireel: cannot write art.png: No space left on device (I/O error 28)");
  EXPECT_EQ(dir.Read("art.png").value_or(""), "old picture");
  EXPECT_EQ(FileCount(dir), 1);
}

struct SyncCase {
  const char* what;
  long failing_sync;
  const char* left;  // what the name holds after the failure
};

// The new bytes reach the disk before the rename, and the rename reaches it
// after: a failure of either is reported, and the name never holds less
// than a whole file.
TEST(WholeFile, TheBytesAndTheRenameReachTheDisk) {
  const SyncCase kCases[] = {
      {"the new file's bytes", 1, "old picture"},
      {"the directory's rename", 2, "new picture"},
  };
  for (const SyncCase& c : kCases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    FileSystem files(dir.path());
    WriteFileWhole(files, "art.png", "old picture");
    files.faults.fail_sync_number = 2 + c.failing_sync;
    const ProgramEnd end = EndOf([&] { WriteFileWhole(files, "art.png", "new picture"); });
    EXPECT_EQ(end.status, 5);
    EXPECT_EQ(end.report, "ansireel: cannot write art.png: Input/output error (I/O error 5)");
    EXPECT_EQ(dir.Read("art.png").value_or(""), c.left);
    EXPECT_EQ(FileCount(dir), 1);
  }
}

TEST(WholeFile, AMissingDirectoryIsReportedUnderTheFilesName) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  const ProgramEnd end = EndOf([&] { WriteFileWhole(files, "no/such/art.png", "picture"); });
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.report, "ansireel: cannot create no/such/art.png: No such file or directory (I/O error 2)");
}

}  // namespace
}  // namespace ansireel

/*
 * Checks in a fresh temporary directory that writing a picture replaces the old one whole or
 * leaves it as it was. Failures are expected as a ProgramEnd, whose status and report are compared
 * exactly.
 */
#include "render/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_end.h"
#include "support/session.h"

namespace ansireel {
namespace {

namespace fs = std::filesystem;

// Counts every entry in the directory, so 1 means that the picture is there and no temporary file
// beside it.
int FileCount(const testing::TempDir& dir) {
  return static_cast<int>(std::distance(fs::directory_iterator(dir.path()), {}));
}

TEST(PictureFile, ReplacesThePictureWhole) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  WritePictureFile(files, "art.png", "old picture");
  WritePictureFile(files, "art.png", "new picture");
  EXPECT_EQ(dir.Read("art.png").value_or(""), "new picture");
  EXPECT_EQ(FileCount(dir), 1);
}

TEST(PictureFile, AFailedWriteLeavesTheOldPictureAndNoTemporaryFile) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  WritePictureFile(files, "art.png", "old picture");
  // Room for 4 bytes, fewer than the new picture needs, so the write fails.
  files.faults.disk_space_bytes = 4;
  try {
    WritePictureFile(files, "art.png", "a picture that does not fit");
    FAIL() << "the write should have failed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 28);
    EXPECT_EQ(end.report, "ansireel: cannot write art.png: No space left on device (I/O error 28)");
  }
  EXPECT_EQ(dir.Read("art.png").value_or(""), "old picture");
  EXPECT_EQ(FileCount(dir), 1);
}

TEST(PictureFile, AMissingDirectoryIsReportedUnderThePictureName) {
  testing::TempDir dir;
  FileSystem files(dir.path());
  try {
    WritePictureFile(files, "no/such/art.png", "picture");
    FAIL() << "the create should have failed";
  } catch (const ProgramEnd& end) {
    // The status is the system's error number, 2 for a missing file or directory.
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(end.report, "ansireel: cannot create no/such/art.png: No such file or directory (I/O error 2)");
  }
}

}  // namespace
}  // namespace ansireel

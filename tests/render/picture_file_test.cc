#include "render/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/program_end.h"

namespace ansireel {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path = fs::temp_directory_path() / ("ansireel-picture-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  std::string Read(const char* name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  int FileCount() const { return static_cast<int>(std::distance(fs::directory_iterator(path), {})); }
};

TEST(PictureFile, ReplacesThePictureWhole) {
  TempDir dir;
  FileSystem files(dir.path.string());
  WritePictureFile(files, "art.png", "old picture");
  WritePictureFile(files, "art.png", "new picture");
  EXPECT_EQ(dir.Read("art.png"), "new picture");
  EXPECT_EQ(dir.FileCount(), 1);
}

TEST(PictureFile, AFailedWriteLeavesTheOldPictureAndNoTemporaryFile) {
  TempDir dir;
  FileSystem files(dir.path.string());
  WritePictureFile(files, "art.png", "old picture");
  files.faults.disk_space_bytes = 4;
  try {
    WritePictureFile(files, "art.png", "a picture that does not fit");
    FAIL() << "the write should have failed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 28);
    EXPECT_EQ(end.report, "ansireel: cannot write art.png: No space left on device (I/O error 28)");
  }
  EXPECT_EQ(dir.Read("art.png"), "old picture");
  EXPECT_EQ(dir.FileCount(), 1);
}

TEST(PictureFile, AMissingDirectoryIsReportedUnderThePictureName) {
  TempDir dir;
  FileSystem files(dir.path.string());
  try {
    WritePictureFile(files, "no/such/art.png", "picture");
    FAIL() << "the create should have failed";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 2);
    EXPECT_EQ(end.report, "ansireel: cannot create no/such/art.png: No such file or directory (I/O error 2)");
  }
}

}  // namespace
}  // namespace ansireel

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "system/file_system.h"
#include "system/program_end.h"
#include "support/session.h"

namespace ansireel {
namespace {

// A folder given where a file is read is named as one, whatever error an
// earlier call left behind.
TEST(FileRead, AFolderIsReportedAsAFolder) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.File("fonts"));
  FileSystem files(dir.path());
  errno = ENOENT;
  try {
    files.ReadWhole("fonts");
    ADD_FAILURE() << "a folder should not read";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, EISDIR);
    EXPECT_EQ(end.report, "ansireel: cannot open fonts: Is a directory (I/O error 21)");
  }
}

}  // namespace
}  // namespace ansireel

// Files that are not the program's: a link, a directory, a FIFO or a device
// under a name the program writes is refused with one line naming it, and
// is left exactly as it is; a file replaced whole keeps owner and mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "support/session.h"
#include "system/file_replace.h"
#include "system/file_system.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

ProgramEnd EndOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the write should have been refused";
  return {};
}

// What a test plants under the name "x" in the directory.
enum class Planted { kLink, kDanglingLink, kDirectory, kFifo, kDevice };

struct PlantCase {
  Planted planted;
  const char* kind;  // as the line names it
  int status;
};

void Plant(const testing::TempDir& dir, const testing::TempDir& outside, Planted planted) {
  const std::string x = dir.File("x");
  switch (planted) {
    case Planted::kLink: ASSERT_EQ(::symlink(outside.File("target").c_str(), x.c_str()), 0); break;
    case Planted::kDanglingLink: ASSERT_EQ(::symlink(outside.File("none").c_str(), x.c_str()), 0); break;
    case Planted::kDirectory: ASSERT_EQ(::mkdir(x.c_str(), 0755), 0); break;
    case Planted::kFifo: ASSERT_EQ(::mkfifo(x.c_str(), 0644), 0); break;
    case Planted::kDevice: ASSERT_EQ(::symlink("/dev/null", x.c_str()), 0); break;
  }
}

class FileNotOurs : public ::testing::TestWithParam<PlantCase> {};

// Every way the program opens a file for writing, and the whole-file
// replacement render and sauce use: none writes, follows or replaces.
TEST_P(FileNotOurs, IsRefusedAndLeftAlone) {
  const PlantCase& c = GetParam();
  const std::vector<std::pair<const char*, std::function<void(FileSystem&)>>> writes = {
      {"create", [](FileSystem& fs) { fs.Create("x"); }},
      {"create new", [](FileSystem& fs) { fs.CreateNew("x"); }},
      {"append", [](FileSystem& fs) { fs.OpenAppend("x"); }},
      {"cut", [](FileSystem& fs) { fs.Truncate("x", 0); }},
      {"probe", [](FileSystem& fs) { fs.ProbeWritable("x"); }},
      {"whole", [](FileSystem& fs) { WriteFileWhole(fs, "x", "new bytes"); }},
  };
  for (const auto& entry : writes) {
    const char* what = entry.first;
    const std::function<void(FileSystem&)>& write = entry.second;
    SCOPED_TRACE(what);
    testing::TempDir dir;
    testing::TempDir outside;
    outside.Write("target", "not ours");
    Plant(dir, outside, c.planted);
    struct stat before {};
    ASSERT_EQ(::lstat(dir.File("x").c_str(), &before), 0);
    FileSystem fs(dir.path());
    ASSERT_TRUE(fs.Lock("x", /*create=*/true));  // a special file has no lock to take
    const ProgramEnd end = EndOf([&] { write(fs); });
    EXPECT_NE(end.status, 0);
    if (std::string_view(what) != "create new") {
      // A directory is named as every command names one.
      const std::string why = c.planted == Planted::kDirectory ? std::string("x: Is a directory")
                                                                : std::string("x: it is ") + c.kind;
      EXPECT_NE(end.report.find(why), std::string::npos) << end.report;
      EXPECT_EQ(end.status, c.status);
    }
    EXPECT_EQ(end.report.find('\n'), std::string::npos);
    struct stat after {};
    ASSERT_EQ(::lstat(dir.File("x").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(outside.Read("target"), "not ours");
    EXPECT_FALSE(outside.Exists("none"));
  }
}

INSTANTIATE_TEST_SUITE_P(Planted, FileNotOurs,
                         ::testing::Values(PlantCase{Planted::kLink, "a symbolic link", ELOOP},
                                           PlantCase{Planted::kDanglingLink, "a symbolic link", ELOOP},
                                           PlantCase{Planted::kDirectory, "a directory", EISDIR},
                                           PlantCase{Planted::kFifo, "a FIFO", EINVAL},
                                           PlantCase{Planted::kDevice, "a symbolic link", ELOOP}));

TEST(DeviceNotOurs, IsRefused) {
  FileSystem fs({}, FileNames::kHost);
  const ProgramEnd end = EndOf([&] { WriteFileWhole(fs, "/dev/null", "x"); });
  EXPECT_EQ(end.report, "ansireel: cannot write /dev/null: it is a device, not a regular file, and is left alone (I/O error 22)");
  EXPECT_EQ(EndOf([&] { fs.Create("/dev/null"); }).status, EINVAL);
}

// Replaced whole, a file keeps who owns it and its mode, set-user-ID bits
// included (a change of owner would clear them).
TEST(WholeFileOwner, IsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner takes root";
  testing::TempDir dir;
  dir.Write("x", "old");
  ASSERT_EQ(::chown(dir.File("x").c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod(dir.File("x").c_str(), 04751), 0);
  FileSystem fs(dir.path());
  WriteFileWhole(fs, "x", "new");
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("x").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  EXPECT_EQ(info.st_mode & 07777, 04751u);
  EXPECT_EQ(dir.Read("x"), "new");
}

TEST(PrintableText, EscapesWhatATerminalWouldActOn) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"plain café.ANS", "plain café.ANS"},
      {"two\nlines", "two\\x0Alines"},
      {"\x1B]0;owned\x07", "\\x1B]0;owned\\x07"},
      {"del\x7F", "del\\x7F"},
      {"c1 \xC2\x9B" "2J", "c1 \\u009B2J"},
      {"raw \x9B" "2J", "raw \\x9B2J"},
      {"cut \xE2\x94", "cut \\xE2\\x94"},
      {"nbsp \xC2\xA0 ok", "nbsp \xC2\xA0 ok"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.in), c.out);
  EXPECT_EQ(FileErrorEnd("read", "a\nb", 2).report, "ansireel: cannot read a\\x0Ab: No such file or directory (I/O error 2)");
}

}  // namespace
}  // namespace ansireel

// Art packs and many pictures at once: a ZIP pack (written here by hand,
// stored members, so that it can lie) renders member by member into a
// folder, the members that cannot be trusted refused one line each; the
// description is written beside the renders; a batch gives the same bytes
// whatever the number of threads; play and --open take members too.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "app/picture_inputs.h"
#include "app/play_command.h"
#include "formats/format_fixtures.h"
#include "formats/zip_pack.h"
#include "render/render_support.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

struct Member {
  std::string name;
  std::string data;
  uint32_t claimed_size = 0xFFFFFFFF;  // what the headers say; unset: the truth
};

std::string U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16)); }

std::string Zip(const std::vector<Member>& members) {
  std::string file, directory;
  for (const Member& m : members) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
    const uint32_t size = static_cast<uint32_t>(m.data.size());
    const uint32_t claimed = m.claimed_size == 0xFFFFFFFF ? size : m.claimed_size;
    const std::string common = U16(20) + U16(0) + U16(0) + U16(0) + U16(0x21) + U32(crc) + U32(claimed) + U32(claimed) +
                               U16(static_cast<int>(m.name.size())) + U16(0);
    const uint32_t offset = static_cast<uint32_t>(file.size());
    file += U32(0x04034b50) + common + m.name + m.data;
    directory += U32(0x02014b50) + U16(20) + common + U16(0) + U16(0) + U16(0) + U32(0) + U32(offset) + m.name;
  }
  const int count = static_cast<int>(members.size());
  return file + directory + U32(0x06054b50) + U16(0) + U16(0) + U16(count) + U16(count) +
         U32(static_cast<uint32_t>(directory.size())) + U32(static_cast<uint32_t>(file.size())) + U16(0);
}

TEST(Packs, MemberNamesThatLeaveTheFolderAreTold) {
  for (const char* name : {"a.ans", "art/b.bin", "x..y.ans", "..a"}) EXPECT_TRUE(IsSafeMemberName(name)) << name;
  for (const char* name : {"../a.ans", "art/../../a", "/etc/passwd", "\\a", "C:a.ans", "a\\..\\..\\b", ""})
    EXPECT_FALSE(IsSafeMemberName(name)) << name;
}

TEST(Packs, RenderMemberByMemberAndRefuseTheHostileOnes) {
  TempDir dir;
  const BinaryPicture picture = PatternPicture(80, 3);
  dir.Write("pack.zip", Zip({
                            {"FILE_ID.DIZ", "\xC9\xCD Pack \xCD\xBB\r\n"},
                            {"one.ans", "\x1B[1;31mone\r\n"},
                            {"../escape.ans", "\x1B[32mout\r\n"},
                            {"/absolute.ans", "abs\r\n"},
                            {"liar.ans", "short", 5000},
                            {"art/two.bin", Pairs(picture)},
                        }));
  const RenderRun run = Render(dir.File("pack.zip") + " -o " + dir.File("out/") + " --jobs 2");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.report.find("../escape.ans"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("/absolute.ans"), std::string::npos) << run.report;
  EXPECT_NE(run.report.find("liar.ans"), std::string::npos) << run.report;
  EXPECT_EQ(std::count(run.report.begin(), run.report.end(), '\n'), 2) << run.report;  // three lines
  EXPECT_TRUE(dir.Exists("out/one.png"));
  EXPECT_TRUE(dir.Exists("out/art/two.png"));
  EXPECT_FALSE(dir.Exists("escape.png"));
  // A name with control codes is refused on one line that holds none.
  dir.Write("codes.zip", Zip({{"../a\nb\x1B[31m.ans", "x"}}));
  const RenderRun codes = Render(dir.File("codes.zip") + " -o " + dir.File("codes/"));
  EXPECT_EQ(codes.report, "ansireel: refused " + dir.File("codes.zip") + ":../a?b?[31m.ans: its name leaves the folder");
  dir.Write("deep.zip", Zip({{"../../made/x.ans", "x"}}));
  EXPECT_NE(Render(dir.File("deep.zip") + " -o " + dir.File("a/b/")).status, 0);
  EXPECT_FALSE(dir.Exists("made"));
  EXPECT_FALSE(dir.Exists("out/liar.png"));
  EXPECT_EQ(dir.Read("out/FILE_ID.txt"), "╔═ Pack ═╗\r\n");
  // A pack inside the pack is refused, not read as a picture.
  dir.Write("nested.zip", Zip({{"inner.zip", Zip({{"x.ans", "x"}})}, {"y.ans", "y"}}));
  const RenderRun nested = Render(dir.File("nested.zip") + " -o " + dir.File("nested/"));
  EXPECT_NE(nested.report.find("inner.zip: a pack inside the pack is not opened"), std::string::npos) << nested.report;
  EXPECT_FALSE(dir.Exists("nested/inner.png"));
  EXPECT_TRUE(dir.Exists("nested/y.png"));

  // One member alone, as --open and play name it.
  const RenderRun member = Render(dir.File("pack.zip") + ":ART/TWO.BIN -o " + dir.File("two.png"));
  EXPECT_EQ(member.status, 0) << member.report;
  EXPECT_EQ(dir.Read("two.png"), dir.Read("out/art/two.png"));
  EXPECT_NE(Render(dir.File("pack.zip") + ":none.ans -o " + dir.File("none.png")).status, 0);
  // A pack that cannot be read ends with its error number, as any file.
  const RenderRun missing = Render(dir.File("missing.zip") + " -o " + dir.File("missing/"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.report, "ansireel: cannot open " + dir.File("missing.zip") +
                                ": No such file or directory (I/O error 2)");
  std::filesystem::create_directory(dir.File("folder.zip"));
  EXPECT_EQ(Render(dir.File("folder.zip") + ":a.ans -o " + dir.File("a.png")).status, 21);
  dir.Write("fake.zip", "not a pack");
  EXPECT_NE(Render(dir.File("fake.zip") + " -o " + dir.File("fake/")).report.find("not a ZIP pack"), std::string::npos);
}

TEST(Packs, PlayShowsTheDescriptionFirstAndLeavesOutRefusedMembers) {
  TempDir dir;
  dir.Write("pack.zip", Zip({{"one.ans", "ONE"}, {"../bad.ans", "BAD"}, {"file_id.diz", "DIZ"}}));
  const int status = RunPlayCommand({dir.File("pack.zip"), "--baud", "300", "--dump-at", "90", dir.File("first.bin"),
                                     "--dump-at", "5000", dir.File("last.bin")});
  // The others played; the refused member makes the status 1, as a render's.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(dir.Read("first.bin").value_or("").substr(0, 2), "D\x07");
  EXPECT_EQ(dir.Read("last.bin").value_or("").substr(0, 6),
            "O\x07N\x07"
            "E\x07");
}

TEST(Batch, GivesTheSameBytesWhateverTheThreads) {
  TempDir dir;
  std::string inputs;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "art" + std::to_string(i) + (i % 2 ? ".bin" : ".ans");
    dir.Write(name, i % 2 ? Pairs(PatternPicture(80, 4 + i)) : "\x1B[3" + std::to_string(i) + "mpicture " + name);
    inputs += dir.File(name) + " ";
  }
  dir.Write("art0.bin", Pairs(PatternPicture(80, 2)));      // the same name as art0.ans
  dir.Write("pack.zip", Zip({{"art0.bin", "in a pack"}}));  // and the same again
  inputs += dir.File("art0.bin") + " " + dir.File("missing.ans") + " " + dir.File("pack.zip") + " ";
  for (const char* kind : {"png", "gif"}) {
    SCOPED_TRACE(kind);
    const RenderRun one = Render(inputs + "-o " + dir.File("one/") + " --jobs 1 --to " + kind);
    const RenderRun many = Render(inputs + "-o " + dir.File("many/") + " --jobs 5 --to " + kind);
    EXPECT_EQ(one.status, 2);  // ENOENT
    EXPECT_EQ(one.report, many.report);
    EXPECT_NE(one.report.find("missing.ans"), std::string::npos);
    for (const std::string name : {"art0", "art1", "art2", "art3", "art4", "art5", "art0.bin", "art0.bin-2"}) {
      const std::string file = name + "." + kind;
      ASSERT_TRUE(dir.Exists("one/" + file)) << file;
      EXPECT_EQ(dir.Read("one/" + file), dir.Read("many/" + file)) << file;
    }
  }
}

// A pack stays open from one member to the next (opening it reads its
// whole directory again), here even after its file is gone; another pack
// is opened in its place.
TEST(Packs, StayOpenFromOneMemberToTheNext) {
  TempDir dir;
  dir.Write("pack.zip", Zip({{"one.ans", "ONE"}, {"two.ans", "TWO"}}));
  dir.Write("other.zip", Zip({{"three.ans", "THREE"}}));
  OpenPack open;
  std::string problem;
  int error_number = 0;
  EXPECT_EQ(ReadPackMember(dir.File("pack.zip"), 0, &problem, &error_number, &open), "ONE");
  std::filesystem::remove(dir.File("pack.zip"));
  EXPECT_EQ(ReadPackMember(dir.File("pack.zip"), 1, &problem, &error_number, &open), "TWO");
  EXPECT_EQ(ReadPackMember(dir.File("other.zip"), 0, &problem, &error_number, &open), "THREE");
  EXPECT_EQ(ReadPackMember(dir.File("pack.zip"), 1, &problem, &error_number, &open), std::nullopt);
  EXPECT_EQ(error_number, 2);
}

// Two packs' descriptions are two files, whatever the threads do.
TEST(Batch, GivesEachPacksDescriptionAFileOfItsOwn) {
  TempDir dir;
  dir.Write("a.zip", Zip({{"FILE_ID.DIZ", "first"}, {"x.ans", "a"}}));
  dir.Write("b.zip", Zip({{"FILE_ID.DIZ", "second"}, {"x.ans", "b"}}));
  const RenderRun run = Render(dir.File("a.zip") + " " + dir.File("b.zip") + " -o " + dir.File("out/") + " --jobs 4");
  EXPECT_EQ(run.status, 0) << run.report;
  EXPECT_EQ(dir.Read("out/FILE_ID.txt"), "first");
  EXPECT_EQ(dir.Read("out/FILE_ID-2.txt"), "second");
}

// Each kind --to names gives files of its own extension.
TEST(Batch, NamesEachKindsFilesWithItsExtension) {
  TempDir dir;
  dir.Write("art.ans", "\x1B[31mart");
  for (const char* kind : {"png", "gif", "html", "mp4", "webm"}) {
    SCOPED_TRACE(kind);
    const RenderRun run = Render(dir.File("art.ans") + " -o " + dir.File(kind) + "/ --quiet --to " + kind);
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_TRUE(dir.Exists(std::string(kind) + "/art." + kind));
  }
}

}  // namespace
}  // namespace ansireel::testing

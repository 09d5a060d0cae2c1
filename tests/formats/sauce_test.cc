// The SAUCE reader: records found, read field by field, and damaged ones
// counted as none.
#include "formats/sauce.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sauce_fixture.h"

namespace ansireel::testing {
namespace {

const std::string kArt = "\x1B[1;31mHello\x1B[0m";

// The fields come in by value, so kPlain stays unchanged for the other cases.
SauceFields WithSize(SauceFields f, uint32_t size) {
  f.file_size = size;
  return f;
}
// A count of -1 leaves the record with the true number of comments, as the WithComments case and
// its 2 lines show. Another value is written even where it contradicts the comments.
SauceFields WithComments(SauceFields f, std::vector<std::string> comments, int count = -1) {
  f.comments = std::move(comments);
  f.comment_count = count;
  return f;
}
// With no comments behind it, the count promises a block that is not there. A count of 200 asks
// for 5 + 64 * 200 = 12805 bytes in a 129-byte file; a count of 2 asks for 133, which fit before
// the record but do not start with COMNT.
SauceFields WithCount(SauceFields f, int count) {
  f.comment_count = count;
  return f;
}
SauceFields WithVersion(SauceFields f, std::string version) {
  f.version = std::move(version);
  return f;
}

struct SauceCase {
  const char* name;
  std::string file;
  SauceError error;  // kNone: a record is read
  // Compared just when a record is read, so failing cases leave it at 0.
  size_t comment_lines = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SauceCase; without it a failure would print the case as raw bytes.
void PrintTo(const SauceCase& c, std::ostream* os) { *os << c.name; }

const SauceFields kPlain;
// Must stand below kArt, because both are initialised at run time in the order of their
// definitions. The 16 bytes leave out the 0x1A that the cases put after the art.
const size_t kArtSize = kArt.size();

// clang-format off
const SauceCase kCases[] = {
    {"NoRecord",            kArt + "\x1A" + std::string(200, 'x'),                           SauceError::kNoRecord},
    {"Plain",               kArt + "\x1A" + SauceBlock(WithSize(kPlain, kArtSize)),          SauceError::kNone},
    {"SizeNotGiven",        kArt + "\x1A" + SauceBlock(kPlain),                              SauceError::kNone},
    {"WithComments",        kArt + "\x1A" + SauceBlock(WithComments(kPlain, {"one", "two"})), SauceError::kNone, 2},
    {"RecordOnly",          SauceBlock(kPlain),                                              SauceError::kNone},
    {"ShorterThanRecord",   SauceBlock(kPlain).substr(1),                                    SauceError::kFileTooShort},
    {"EmptyFile",           "",                                                              SauceError::kFileTooShort},
    {"SizePastFile",        kArt + "\x1A" + SauceBlock(WithSize(kPlain, 5000)),              SauceError::kSizePastFile},
    {"CommentsPastFile",    "x" + SauceBlock(WithCount(kPlain, 200)),                        SauceError::kCommentsPastFile},
    {"CommentBlockMissing", std::string(300, 'x') + SauceBlock(WithCount(kPlain, 2)),        SauceError::kCommentsMissing},
    {"CountShortOfBlock",   kArt + "\x1A" + SauceBlock(WithComments(kPlain, {"a", "b"}, 1)), SauceError::kCommentsMissing},
    {"UnknownVersion",      kArt + "\x1A" + SauceBlock(WithVersion(kPlain, "01")),           SauceError::kUnknownVersion},
};
// clang-format on

class SauceTable : public ::testing::TestWithParam<SauceCase> {};

// CountShortOfBlock is the subtle case: told of one comment, the reader looks 5 + 64 = 69 bytes
// before the record, which is 64 bytes into the 133-byte block and so not at its COMNT mark.
TEST_P(SauceTable, FindsTheRecordOrSaysWhyNot) {
  const SauceCase& c = GetParam();
  const SauceRead read = ReadSauce(c.file);
  EXPECT_EQ(read.error, c.error) << SauceErrorText(read.error);
  ASSERT_EQ(read.record.has_value(), c.error == SauceError::kNone);
  if (!read.record) return;
  EXPECT_EQ(read.record->title, "Test Title");
  EXPECT_EQ(read.record->comments.size(), c.comment_lines);
  // Two comment lines give 128 + 5 + 64 * 2 = 261 bytes; without comments the 5-byte mark is
  // absent too, leaving 128.
  EXPECT_EQ(read.record->BlockBytes(), 128 + (c.comment_lines ? 5 + 64 * c.comment_lines : 0));
}

INSTANTIATE_TEST_SUITE_P(Files, SauceTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Sauce, ReadsEveryField) {
  SauceFields f;
  // Fills all 35 bytes of the title field, so no padding marks its end.
  f.title = "A title of exactly thirty-five chrs";
  f.author = "x";
  f.group = "Blocktronics";
  f.file_size = static_cast<uint32_t>(kArt.size());
  f.file_type = 2;
  f.width = 80;
  f.lines = 200;
  // The two-bit values sit at bits 1-2 and 3-4: 0x04 and 0x10 each put a 2 in their pair.
  f.flags = 0x01 | 0x04 | 0x10;  // iCE, 9-pixel letters, square pixels
  f.comments = {"first comment  ", "second"};
  const SauceRead read = ReadSauce(kArt + "\x1A" + SauceBlock(f));
  ASSERT_TRUE(read.record);
  const SauceRecord& r = *read.record;
  EXPECT_EQ(r.title, f.title);
  EXPECT_EQ(r.author, "x");
  EXPECT_EQ(r.group, "Blocktronics");
  EXPECT_EQ(r.date, "19960401");
  EXPECT_EQ(r.file_size, kArt.size());
  EXPECT_EQ(r.data_type, static_cast<uint8_t>(SauceDataType::kCharacter));
  EXPECT_EQ(r.file_type, 2);
  EXPECT_EQ(r.tinfo[0], 80);
  EXPECT_EQ(r.tinfo[1], 200);
  EXPECT_TRUE(r.IceColours());
  EXPECT_EQ(r.LetterSpacing(), SauceLetterSpacing::kNinePixels);
  EXPECT_EQ(r.AspectRatio(), SauceAspectRatio::kSquare);
  EXPECT_EQ(r.font_name, "IBM VGA");
  // The blanks that end the first comment are lost, since they can't be told from padding.
  EXPECT_EQ(r.comments, (std::vector<std::string>{"first comment", "second"}));
}

TEST(Sauce, IceColoursOnlyForText) {
  SauceFields f;
  f.flags = 1;
  f.data_type = static_cast<uint8_t>(SauceDataType::kBitmap);
  EXPECT_FALSE(ReadSauce(SauceBlock(f)).record->IceColours());
}

TEST(Sauce, TailOfALargerFile) {
  // Only the end of the file is at hand; the size says how long it is.
  const std::string block = SauceBlock(WithComments(kPlain, {"c"}));
  const SauceRead read = ReadSauce(block, 1'000'000);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(read.record->comments.size(), 1u);
}

TEST(Sauce, ArbitraryBytesNeverFail) {
  // Every truncation of a record with comments, and every single damaged
  // byte, reads without a crash.
  const std::string file = kArt + "\x1A" + SauceBlock(WithComments(kPlain, {"c1", "c2"}));
  // The cuts come off the front, so the record survives until fewer than 128 bytes are left. The
  // last cut gives an empty string; substr would throw one step further.
  for (size_t cut = 0; cut <= file.size(); ++cut) ReadSauce(file.substr(cut));
  for (size_t at = 0; at < file.size(); ++at) {
    std::string damaged = file;
    damaged[at] = static_cast<char>(0xFF);
    ReadSauce(damaged);
  }
}

}  // namespace
}  // namespace ansireel::testing

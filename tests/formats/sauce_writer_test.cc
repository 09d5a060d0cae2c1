// The SAUCE writer: a record's bytes from its fields, read back by the
// project's reader and by an independent one (Debian's ansilove).
#include "formats/sauce_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "support/session.h"

namespace ansireel::testing {
namespace {

// Width and font name are not set here: the 80 and "IBM VGA" expected below come from
// EditorSauceRecord. The file size has four different bytes, so a wrong byte order would show.
SauceRecord Sample(std::vector<std::string> comments) {
  SauceRecord r = EditorSauceRecord();
  r.title = "Sunset over the bay";
  r.author = "Artist";
  r.group = "Crew";
  r.date = "20240115";
  r.file_size = 0x01020304;
  r.tinfo[1] = 30;
  r.comments = std::move(comments);
  return r;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Author and group are padded with blanks to 20 bytes each. The numbers are little-endian: 0x50
// 0x00 is the width 80 and 0x1E 0x00 the 30 lines. The explicit lengths keep the zero bytes, at
// which a plain literal would end.
const std::string kRecordAfterTitle = "Artist" + Blanks(14) + "Crew" + Blanks(16) + "20240115" +
                                      std::string("\x04\x03\x02\x01", 4) +
                                      std::string("\x01\x01\x50\x00\x1E\x00\x00\x00\x00\x00", 10);

TEST(SauceWriter, RecordBytesForFixedFields) {
  // The parts add up to 7 + 35 + 62 + 2 + 22 = 128. The font name is filled up with zeros, unlike
  // the texts before it, which take blanks.
  const std::string expected = "SAUCE00Sunset over the bay" + Blanks(16) + kRecordAfterTitle +
                               std::string("\x00\x00", 2) + "IBM VGA" + std::string(15, '\0');
  EXPECT_EQ(SauceBlockOf(Sample({})), expected);
  ASSERT_EQ(expected.size(), kSauceRecordBytes);
}

TEST(SauceWriter, CommentsGoInAComntBlockBeforeTheRecord) {
  const std::string block = SauceBlockOf(Sample({"first line", std::string(70, 'x')}));
  ASSERT_EQ(block.size(), 5 + 2 * 64 + kSauceRecordBytes);
  // The second comment loses 6 of its 70 characters, as each line has exactly 64 bytes.
  EXPECT_EQ(block.substr(0, 5 + 128), "COMNTfirst line" + Blanks(54) + std::string(64, 'x'));
  // The comment count is at offset 104 of the record, after the 133 bytes of the comment block.
  EXPECT_EQ(block[5 + 128 + 104], '\x02');
}

TEST(SauceWriter, LongTextsAreCutToTheirFields) {
  SauceRecord r = Sample({});
  r.title = std::string(50, 'T');
  r.author = std::string(30, 'A');
  const std::string block = SauceBlockOf(r);
  ASSERT_EQ(block.size(), kSauceRecordBytes);
  EXPECT_EQ(block.substr(7, 35), std::string(35, 'T'));
  // The author still starts at 42 = 7 + 35, so the long title has not pushed the later fields
  // along.
  EXPECT_EQ(block.substr(42, 20), std::string(20, 'A'));
}

TEST(SauceWriter, TheReaderGivesBackWhatWasWritten) {
  for (const auto& comments : {std::vector<std::string>{}, std::vector<std::string>{"one", "two"}}) {
    const SauceRecord written = Sample(comments);
    std::string file = "\x1B[2Jpicture\x1A";
    SauceRecord sized = written;
    // Taken before the block is appended, and without the 0x1A: 12 - 1 = 11. The size from Sample
    // would lie far past the end of this file, and the reader refuses such a record.
    sized.file_size = static_cast<uint32_t>(file.size() - 1);
    file += SauceBlockOf(sized);
    const SauceRead read = ReadSauce(file);
    ASSERT_TRUE(read.record) << SauceErrorText(read.error);
    EXPECT_EQ(read.record->title, written.title);
    EXPECT_EQ(read.record->author, written.author);
    EXPECT_EQ(read.record->group, written.group);
    EXPECT_EQ(read.record->date, written.date);
    EXPECT_EQ(read.record->file_size, sized.file_size);
    EXPECT_EQ(read.record->tinfo, written.tinfo);
    EXPECT_EQ(read.record->font_name, "IBM VGA");
    EXPECT_EQ(read.record->comments, comments);
    // What remains after the picture and its 0x1A is the block: 128 bytes without comments, 261
    // with two.
    EXPECT_EQ(read.record->BlockBytes(), file.size() - sized.file_size - 1);
  }
}

// ansilove -s prints "Field: value" lines; values keep their padding.
std::map<std::string, std::string> AnsiloveFields(const std::string& path) {
  std::map<std::string, std::string> fields;
  FILE* pipe = ::popen(("ansilove -s '" + path + "' 2>&1").c_str(), "r");
  // An empty map makes each lookup in the test give an empty string, so a failed start shows as
  // mismatched fields.
  if (!pipe) return fields;
  char line[512];
  std::string last;
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // A field line has its colon within the first 12 characters and no blank before it. A value of
    // blanks alone has been trimmed away together with the blank after the colon, so such a line
    // starts no field.
    const size_t colon = text.find(": ");
    if (text.empty()) {
      last.clear();  // a blank line ends the comments
    } else if (colon != std::string::npos && colon < 12 && text.find(' ') > colon) {
      last = text.substr(0, colon);
      fields[last] = text.substr(colon + 2);
    } else if (last == "Comments") {
      // Reached by lines without a field name while the comments are being read; two comments
      // become "a comment|another".
      fields[last] += "|" + text;  // further comment lines
    }
  }
  ::pclose(pipe);
  return fields;
}

TEST(SauceWriter, AnsiloveReadsTheSameFields) {
  // Reported as skipped, not passed, where the tool is absent.
  if (::system("command -v ansilove >/dev/null 2>&1") != 0) GTEST_SKIP() << "ansilove is not installed";
  TempDir dir;
  SauceRecord r = Sample({"a comment", "another"});
  r.file_size = 8;
  dir.Write("pic.ans", std::string("\x1B[2JHello\x1A") + SauceBlockOf(r));
  std::map<std::string, std::string> f = AnsiloveFields(dir.File("pic.ans"));
  EXPECT_EQ(f["Id"], "SAUCE v00");
  EXPECT_EQ(f["Title"], r.title);
  EXPECT_EQ(f["Author"], r.author);
  EXPECT_EQ(f["Group"], r.group);
  EXPECT_EQ(f["Date"], r.date);
  EXPECT_EQ(f["Datatype"], "1");
  EXPECT_EQ(f["Filetype"], "1");
  EXPECT_EQ(f["Tinfo1"], "80");
  EXPECT_EQ(f["Tinfo2"], "30");
  EXPECT_EQ(f["Tinfos"], "IBM VGA");
  EXPECT_EQ(f["Comments"], "a comment|another");
}

}  // namespace
}  // namespace ansireel::testing

// `ansireel font`: the text laid out in a fixture font (words wrapped at
// the width, justified, descender rows), its DOS ANSI file and its code
// page 437 terminal output read back through the console driver to the
// same cells, the SAUCE record, --list, and the errors with their statuses.
#include "app/font_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "formats/sauce.h"
#include "letter_fonts/font_test_support.h"
#include "support/session.h"
#include "support/tdf_writer.h"

namespace ansireel::testing {
namespace {

struct Ran {
  int status;
  std::string out;
  std::string err;
};

Ran Font(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunFontCommand(args, out, err, [] { return std::time_t{0}; });
  return {status, out.str(), err.str()};
}

// Every drawn cell of the picture is the replayed page's, and every other
// cell of its rows a blank.
void ExpectReplaysTo(const std::string& ansi, const FontPicture& picture) {
  const TextScreen page = fonts::Replay(TextScreen(), ansi);
  ASSERT_LE(picture.rows.size(), 25u);
  for (size_t r = 0; r < picture.rows.size(); ++r) {
    for (int column = 1; column <= 80; ++column) {
      const Cell cell = page.GetCell(CellIndexOf(column, static_cast<int>(r) + 1));
      const auto& row = picture.rows[r];
      if (static_cast<size_t>(column) <= row.size() && row[static_cast<size_t>(column) - 1]) {
        const auto [character, attribute] = *row[static_cast<size_t>(column) - 1];
        EXPECT_EQ(cell, (Cell{character, attribute})) << column << "," << r + 1;
      } else {
        EXPECT_TRUE(cell.character == ' ' || cell.character == 0) << column << "," << r + 1;
      }
    }
  }
}

class FontCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TdfFixtureFont colour = ColourFixture();
    colour.glyphs.push_back(
        {'g', 2, 2, {ColourRow("\xDC\xDC", 0x0E), ColourRow("\xDB\xDB", 0x0E), ColourRow("\xDF\xDF", 0x0E) + "&"}});
    TdfFixtureFont broken = BlockFixture();
    broken.name = "BROKEN";
    broken.offsets = {{'B', 700}};
    dir.Write("f.tdf", TdfFileBytes({colour, broken, BlockFixture()}));
    file = dir.File("f.tdf");
    font = std::get<TdfFile>(ReadTdf(*dir.Read("f.tdf"))).fonts[0];
  }
  TempDir dir;
  std::string file;
  TdfFont font;
};

TEST_F(FontCommandTest, WrapsWordsJustifiesAndStepsByTheFullGlyphHeight) {
  FontCommand c;
  c.text = "AB gA BA";
  c.width = 11;
  c.justify = Justify::kRight;
  const FontPicture picture = LayOutText(font, c);
  // "AB gA" would take 3 + 2 + 2 (the space) + 2 + 3 = 12 columns: each
  // word is a line, 3 rows apart for the 'g' and its descender row (the
  // last line's is left out, blank).
  ASSERT_EQ(picture.rows.size(), 8u);
  EXPECT_EQ(picture.rows[0].size(), 11u);                                    // right-justified "AB"
  EXPECT_EQ(picture.rows[0][6], (std::pair<uint8_t, uint8_t>{0xDC, 0x0C}));  // A starts at column 7
  EXPECT_EQ(picture.rows[5][6], (std::pair<uint8_t, uint8_t>{0xDF, 0x0E}));  // g's descender row
  EXPECT_FALSE(picture.rows[0][0].has_value());

  c.justify = Justify::kCenter;
  c.text = "B";
  EXPECT_EQ(LayOutText(font, c).rows[0].size(), 6u);  // (11 - 2) / 2 columns in
  c.text = "AZ?";
  EXPECT_EQ(LayOutText(font, c).missing, "Z?");
}

TEST_F(FontCommandTest, TheAnsiFileAndTheCp437OutputReplayToTheSameCells) {
  FontCommand c;
  c.text = "BA gAB AAAA";
  c.width = 20;
  c.justify = Justify::kCenter;
  const FontPicture picture = LayOutText(font, c);
  const Ran written =
      Font({file, "--width", "20", "--justify", "center", "-o", dir.File("out.ans"), "BA", "gAB", "AAAA"});
  ASSERT_EQ(written.status, 0) << written.err;
  const std::string ans = *dir.Read("out.ans");
  EXPECT_EQ(ans.find('\x1A'), std::string::npos);  // no SAUCE asked, none written
  EXPECT_NE(ans.find("\r\n"), std::string::npos);
  ExpectReplaysTo(ans, picture);

  const Ran shown = Font({file, "--charset", "cp437", "--width", "20", "--justify", "center", "BA gAB", "AAAA"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The terminal's line discipline makes each LF a CR LF.
  std::string crlf;
  for (char ch : shown.out) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  ExpectReplaysTo(crlf, picture);
  // In UTF-8 the shapes, and the bright colours the terminal knows.
  const Ran utf8 = Font({file, "--charset", "utf8", "A"});
  EXPECT_NE(utf8.out.find("\x1B[0;1;31;91;40m▄▄▄"), std::string::npos) << utf8.out;
}

TEST_F(FontCommandTest, TheAnsiFileIsAPictureTheEditorOpens) {
  ASSERT_EQ(Font({file, "-o", dir.File("logo.ans"), "--title", "Logo", "AB"}).status, 0);
  Session session;
  session.options.recording.openPath = dir.File("logo.ans");
  const SessionRun run = session.Run("");
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(1, 1)), (Cell{0xDC, 0x0C}));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(2, 2)), (Cell{' ', 0x40}));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(4, 2)), (Cell{0xDB, 0x9A}));
}

TEST_F(FontCommandTest, BlockFontsTakeTheColoursAskedAndTheFileItsSauce) {
  const Ran ran = Font(
      {file, "--index", "2", "--colour", "14,1", "-o", dir.File("b.ans"), "--title", "Logo", "--author", "me", "AB"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string ans = *dir.Read("b.ans");
  const SauceRead sauce = ReadSauce(ans);
  ASSERT_TRUE(sauce.record.has_value());
  EXPECT_EQ(sauce.record->title, "Logo");
  EXPECT_EQ(sauce.record->tinfo[1], 3);
  EXPECT_EQ(sauce.record->file_size, ans.find('\x1A'));
  const TextScreen page = fonts::Replay(TextScreen(), ans.substr(0, ans.find('\x1A')));
  EXPECT_EQ(page.GetCell(CellIndexOf(1, 1)), (Cell{0xDB, 0x1E}));
  EXPECT_EQ(page.GetCell(CellIndexOf(2, 3)), (Cell{' ', 0x1E}));  // the hard blank, in the colours
}

TEST_F(FontCommandTest, ListsTheFontsAndRefusesTheDamagedOne) {
  const Ran list = Font({file, "--list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "0   COLOURED      colour   height 2   spacing 0   3 glyphs\n"
            "2   BLOCKY        block    height 3   spacing 1   2 glyphs\n");
  EXPECT_EQ(list.err,
            "ansireel: " + file + ": font 1 \"BROKEN\": offset 700 of 'B' is past its 28 bytes of glyph data\n");
  EXPECT_EQ(Font({file, "--name", "blocky", "--charset", "utf8", "A"}).status, 0);
}

// A name's control codes are shown as their shapes: a line feed or an ESC
// in it neither breaks the list's line nor reaches the terminal; the
// columns after a name of shapes beyond ASCII stay in place.
TEST_F(FontCommandTest, ListsNamesOfAnyBytesOnOneLine) {
  TdfFixtureFont odd = BlockFixture();
  odd.name = "A\nB\x1B[2J";
  TdfFixtureFont shapes = BlockFixture();
  shapes.name = "\xC9\xCD\xBB";
  TdfFixtureFont broken = BlockFixture();
  broken.name = "C\rD";
  broken.offsets = {{'B', 700}};
  dir.Write("odd.tdf", TdfFileBytes({odd, shapes, broken}));
  const Ran list = Font({dir.File("odd.tdf"), "--list"});
  EXPECT_EQ(list.out,
            "0   A\u25D9B\u2190[2J       block    height 3   spacing 1   2 glyphs\n"
            "1   \u2554\u2550\u2557           block    height 3   spacing 1   2 glyphs\n");
  EXPECT_EQ(list.err, "ansireel: " + dir.File("odd.tdf") +
                          ": font 2 \"C\u266AD\": offset 700 of 'B' is past its 28 bytes of glyph data\n");
}

TEST_F(FontCommandTest, ErrorsHaveTheirLineAndStatus) {
  dir.Write("not.tdf", "hello");
  // clang-format off
  const struct { std::vector<std::string> args; int status; std::string err; } kCases[] = {
      {{file, "--index", "1", "A"},               1, "font 1 \"BROKEN\": offset 700"},
      {{file, "--index", "7", "A"},               1, "has no font 7 (it holds 3 fonts)"},
      {{file, "--name", "NOPE", "A"},             1, "has no font named NOPE"},
      {{dir.File("not.tdf"), "A"},                1, "not a TheDraw font file"},
      {{dir.File("gone.tdf"), "A"},               2, "No such file or directory"},
      {{file},                                     2, "font needs the text to draw"},
      {{file, "--index", "0", "--name", "X", "A"}, 2, "cannot be given together"},
      {{file, "--outline-style", "19", "A"},      2, "--outline-style needs 0 to 18"},
      {{file, "--colour", "16,0", "A"},           2, "--colour needs FG,BG"},
      {{file, "--justify", "middle", "A"},        2, "--justify needs left, center or right"},
      {{file, "--title", "T", "A"},               2, "the SAUCE fields need -o OUT.ans"},
      {{file, "-o", "x.ans", "--width", "81", "A"}, 2, "at most 80 columns"},
      {{file, "--width"},                         2, "--width needs a value"},
      {{"/dev/zero", "A"},                        27, "cannot read /dev/zero: File too large (I/O error 27)"},
  };
  // clang-format on
  for (const auto& c : kCases) {
    const Ran ran = Font(c.args);
    EXPECT_EQ(ran.status, c.status) << c.err;
    EXPECT_NE(ran.err.find(c.err), std::string::npos) << ran.err;
  }
}

}  // namespace
}  // namespace ansireel::testing

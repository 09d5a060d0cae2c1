/*
 * Feeds streams of text and escape sequences to a ConsoleDriver and checks the page, the cursor
 * and the callbacks. One table lists the cells and the cursor each stream leaves, a second the
 * tunes it reports, and single tests cover scrolling, a tune left open and a long random stream.
 * The driver draws into the Display it was built on, so the display is declared first and read
 * after Write. Callbacks are set before Write, because scrolls and finished tunes are reported
 * while the bytes are being read.
 */
#include "pc/console_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ansireel {
namespace {

// Columns and rows count from 1. The attribute holds the foreground in its low four bits, with
// 0x08 for bold, then three bits of background and 0x80 for blink. Bold red on blue is 4 + 8 in
// front of 1, so 0x1C; blinking brown on green is 0xA6.
struct Expect {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

// The cursor is where the next character would go, so "AB" from the home position leaves it at
// 3,1. A row that leaves out the last field runs under the console's rules.
struct DriverCase {
  const char* name;
  std::string bytes;
  std::vector<Expect> cells;
  int cursor_column;
  int cursor_row;
  bool bbs = false;  // the BBS terminal's rules
};

// GoogleTest finds this by argument lookup when it prints a parameter, so a failure shows the case
// name and not the raw bytes of the struct.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

// The driver is gone when the display is returned, and Finish is not called, so a stream is judged
// by what Write alone has drawn.
Display Painted(const std::string& bytes, bool bbs) {
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(bbs);
  driver.Write(bytes);
  return display;
}

// clang-format off
const DriverCase kCases[] = {
    {"PlainTextStartsLightGrey", "AB", {{1, 1, 'A', 0x07}, {2, 1, 'B', 0x07}}, 3, 1},
    {"CursorPosition", "\x1B[03;05HX", {{5, 3, 'X', 0x07}}, 6, 3},
    {"CursorPositionDefaultsToHome", "\x1B[5;5H\x1B[HZ", {{1, 1, 'Z', 0x07}}, 2, 1},
    {"CursorPositionClampsToPage", "\x1B[99;99HQ", {{80, 24, 'Q', 0x07}}, 1, 25},
    {"BoldRedOnBlue", "\x1B[1;31;44mH", {{1, 1, 'H', 0x1C}}, 2, 1},
    {"BlinkKeepsColours", "\x1B[0;33;42m\x1B[5mB", {{1, 1, 'B', 0xA6}}, 2, 1},
    {"ReverseSwapsColours", "\x1B[7;37;40mR", {{1, 1, 'R', 0x70}}, 2, 1},
    {"ResetParameterClearsAll", "\x1B[1;5;7;31;44m\x1B[0mN", {{1, 1, 'N', 0x07}}, 2, 1},
    {"EmptySgrIsReset", "\x1B[1;32m\x1B[mN", {{1, 1, 'N', 0x07}}, 2, 1},
    {"UnknownSgrParametersIgnored", "\x1B[4;38;5;196;32mG", {{1, 1, 'G', 0x02}}, 2, 1},
    {"WrapAfterColumn80", "\x1B[1;80HAB", {{80, 1, 'A', 0x07}, {1, 2, 'B', 0x07}}, 2, 2},
    {"EraseToEndOfRow", "\x1B[2;1HXXXX\x1B[2;3H\x1B[44m\x1B[K", {{1, 2, 'X', 0x07}, {2, 2, 'X', 0x07}, {3, 2, ' ', 0x17}, {80, 2, ' ', 0x17}, {1, 3, ' ', 0x07}}, 3, 2},
    {"ClearScreenHomesInCurrentColours", "\x1B[5;5HX\x1B[41m\x1B[2J", {{5, 5, ' ', 0x47}, {1, 1, ' ', 0x47}}, 1, 1},
    {"SaveAndRestoreCursor", "\x1B[4;10H\x1B[s\r\n\x1B[uK", {{10, 4, 'K', 0x07}}, 11, 4},
    {"CarriageReturnAndLineFeed", "AB\r\nC", {{1, 2, 'C', 0x07}}, 2, 2},
    {"BackspaceStopsAtColumnOne", "\x08\x08Z", {{1, 1, 'Z', 0x07}}, 2, 1},
    {"ControlPicturesAreDrawn", std::string("\x01\x1A\x0E", 3), {{1, 1, 0x01, 0x07}, {2, 1, 0x1A, 0x07}, {3, 1, 0x0E, 0x07}}, 4, 1},
    {"HighBytesAreDrawn", "\xB0\xDB\xFF", {{1, 1, 0xB0, 0x07}, {2, 1, 0xDB, 0x07}, {3, 1, 0xFF, 0x07}}, 4, 1},
    {"EscapeWithoutBracketIsConsumed", "\x1B" "cA", {{1, 1, 'A', 0x07}}, 2, 1},
    {"BrokenSequenceLeavesNoStrayBytes", std::string("\x1B[12\x01" "A", 6), {{1, 1, 'A', 0x07}}, 2, 1},
    {"HugeArgumentIsClamped", "\x1B[99999999999999;2HW", {{2, 25, 'W', 0x07}}, 3, 25},
    {"TooManyArgumentsAreHarmless", "\x1B[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;33mY", {{1, 1, 'Y', 0x0E}}, 2, 1},
    {"PrivateSequencesIgnored", "\x1B[?25l\x1B[>1uP", {{1, 1, 'P', 0x07}}, 2, 1},
    {"MusicStringIsNotDrawn", "\x1B[MFMNO2C4\x0E" "A", {{1, 1, 'A', 0x07}}, 2, 1},
    {"UnterminatedTuneEndsAtEscape", "\x1B[MFT120C\x1B[2;1HX", {{1, 2, 'X', 0x07}}, 2, 2, true},
    {"UnterminatedTuneEndsAtLineBreak", "\x1B[MFCDE\r\nX", {{1, 2, 'X', 0x07}}, 2, 2, true},
    {"StrayMusicLeavesTextDrawn", "\x1B[MHello", {{1, 1, 'H', 0x07}, {5, 1, 'o', 0x07}}, 6, 1, true},
    {"HighByteEndsTune", "\x1B[MFC\xDB", {{1, 1, 0xDB, 0x07}}, 2, 1, true},
    {"OverlongTuneIsCutAndItsRestSkipped", "\x1B[MF" + std::string(300, 'C') + "\x0E" "A", {{1, 1, 'A', 0x07}, {2, 1, ' ', 0x07}}, 2, 1, true},
    {"UnterminatedOverlongTuneEndsAtText", "\x1B[MF" + std::string(300, 'C') + "\r\nX", {{1, 2, 'X', 0x07}, {1, 1, ' ', 0x07}}, 2, 2, true},
    {"TuneOpenedByTheMAlone", "\x1B[MT120L8CDEFG\x0E" "A", {{1, 1, 'A', 0x07}}, 2, 1, true},
    {"TuneOpenedWithN", "\x1B[NT120C\x0E" "A", {{1, 1, 'A', 0x07}}, 2, 1, true},
    {"DeleteLinesWithNumber", "\x1B[1;1HA\x1B[2;1HB\x1B[3;1HC\x1B[44m\x1B[1;1H\x1B[2M",
     {{1, 1, 'C', 0x07}, {1, 2, ' ', 0x07}, {1, 24, ' ', 0x17}, {1, 25, ' ', 0x17}}, 1, 1, true},
    {"DeleteLinesPastTheEnd", "\x1B[24;1HA\x1B[25;1HB\x1B[24;5H\x1B[99M", {{1, 24, ' ', 0x07}, {1, 25, ' ', 0x07}}, 5, 24, true},
    {"DeleteLinesIgnoredOnTheConsole", "\x1B[1;1HA\x1B[2;1HB\x1B[1;1H\x1B[1M", {{1, 1, 'A', 0x07}, {1, 2, 'B', 0x07}}, 1, 1},
    {"CursorMovesRelative", "\x1B[5;5H\x1B[2A\x1B[3C\x1B[B\x1B[DM", {{7, 4, 'M', 0x07}}, 8, 4},
};
// clang-format on

class ConsoleDriverTable : public ::testing::TestWithParam<DriverCase> {};

TEST_P(ConsoleDriverTable, LeavesCells) {
  const DriverCase& c = GetParam();
  const Display display = Painted(c.bytes, c.bbs);
  // Only the listed cells are compared; a case that must prove a cell untouched or blank has to
  // list it.
  for (const Expect& e : c.cells) {
    const Cell cell = display.screen.GetCell(CellIndexOf(e.column, e.row));
    EXPECT_EQ(cell.character, e.character) << "at " << e.column << "," << e.row;
    EXPECT_EQ(cell.attribute, e.attribute) << "at " << e.column << "," << e.row;
  }
  // A cursor can end away from the last cell drawn: Q sent to 99;99 is clamped to 80,25, and
  // filling that cell scrolls the page, so Q is found on row 24 and the cursor at 1,25.
  EXPECT_EQ(display.cursor_column, c.cursor_column);
  EXPECT_EQ(display.cursor_row, c.cursor_row);
}

// The name becomes part of the test name, so within a table it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, ConsoleDriverTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ConsoleDriver, LastCellScrollsThePageAtOnce) {
  Display display;
  ConsoleDriver driver(display);
  // E fills the last cell, and the page scrolls without waiting for another character: S goes from
  // row 2 to row 1, E from row 25 to row 24, and row 25 comes in blank.
  driver.Write("\x1B[1;1HT\x1B[2;1HS\x1B[25;80HE");
  // The row that held T has gone, S moved up, E is now on row 24.
  EXPECT_EQ(display.screen.GetCell(CellIndexOf(1, 1)).character, 'S');
  EXPECT_EQ(display.screen.GetCell(CellIndexOf(80, 24)).character, 'E');
  EXPECT_EQ(display.screen.GetCell(CellIndexOf(80, 25)).character, ' ');
  EXPECT_EQ(display.cursor_column, 1);
  EXPECT_EQ(display.cursor_row, 25);
}

TEST(ConsoleDriver, LineFeedOnLastRowScrolls) {
  Display display;
  ConsoleDriver driver(display);
  std::string leaving;
  // The callback gets the page before the rows move, which is the last chance to read row 1.
  driver.before_scroll = [&](const TextScreen& page) { leaving += page.RowText(1).substr(0, 1); };
  driver.Write("\x1B[1;1HT\x1B[2;1HS\x1B[25;1H\n");
  EXPECT_EQ(display.screen.GetCell(CellIndexOf(1, 1)).character, 'S');
  // The row told of before the scroll is the one that went.
  EXPECT_EQ(leaving, "T");
}

TEST(ConsoleDriver, ReportsMusicStrings) {
  Display display;
  ConsoleDriver driver(display);
  std::string tune;
  driver.on_music = [&](std::string_view t) { tune = t; };
  // The reported tune begins with the M that follows ESC[ and stops short of the 0x0E that ends
  // it.
  driver.Write("\x1B[s\r\n\x1B[MFMNO2\x0E\x1B[u");
  EXPECT_EQ(tune, "MFMNO2");
}

// The M stays in the tune when it forms a command with the next letter, as in MF or MB, while an
// opening N is dropped: ESC[NT120C gives T120C. A tune is cut at 255 bytes, so MF and 300 notes
// give MF and 253, and the other 47 must not turn up as a second tune.
struct TuneCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> tunes;
};

void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const TuneCase kTuneCases[] = {
    {"EditorTune",        "\x1B[s\r\n\x1B[MFMNO2C4D8.\x0E\x1B[u",  {"MFMNO2C4D8."}},
    {"EndsAtEscape",      "\x1B[MFT120C\x1B[2J",                    {"MFT120C"}},
    {"EndsAtLetterOutsideTheLanguage", "\x1B[MBT200CDEhi",           {"MBT200CDE"}},
    {"ArticulationLetters", "\x1B[MSMLC\x0E",                        {"MSMLC"}},
    {"OpenedWithN",       "\x1B[NT120C\x0E",                         {"T120C"}},
    {"DeleteLinesIsNoTune", "\x1B[2MCDE\x0E",                        {}},
    {"TwoInARow",         "\x1B[MFC\x0E\x1B[MFD\x0E",                {"MFC", "MFD"}},
    {"CutAtTheLongest",   "\x1B[MF" + std::string(300, 'C'),        {"MF" + std::string(253, 'C')}},
};
// clang-format on

class ConsoleDriverTunes : public ::testing::TestWithParam<TuneCase> {};

TEST_P(ConsoleDriverTunes, ReportsEachTune) {
  const TuneCase& c = GetParam();
  Display display;
  ConsoleDriver driver(display);
  // The streams are read by the BBS rules, under which a tune can also end at an escape or at a
  // letter that no tune contains.
  driver.set_bbs_terminal(true);
  std::vector<std::string> tunes;
  driver.on_music = [&](std::string_view t) { tunes.emplace_back(t); };
  driver.Write(c.bytes);
  // Some streams stop without anything that ends the tune, so the list is complete only after
  // Finish.
  driver.Finish();
  EXPECT_EQ(tunes, c.tunes);
}

INSTANTIATE_TEST_SUITE_P(Streams, ConsoleDriverTunes, ::testing::ValuesIn(kTuneCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ConsoleDriver, TuneOpenAtTheEndPlaysAtFinish) {
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(true);
  std::vector<std::string> tunes;
  driver.on_music = [&](std::string_view t) { tunes.emplace_back(t); };
  driver.Write("\x1B[MFCDE");
  // Until Finish is called more notes could still arrive, so nothing may be reported yet.
  EXPECT_TRUE(tunes.empty());
  driver.Finish();
  EXPECT_EQ(tunes, (std::vector<std::string>{"MFCDE"}));
}

// The seed is fixed and unsigned arithmetic wraps in a defined way, so each run sends the same
// 200000 bytes and a failure can be repeated.
TEST(ConsoleDriver, RandomBytesNeverEscapeThePage) {
  Display display;
  ConsoleDriver driver(display);
  uint32_t state = 12345;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the byte is taken from the
    // top. Two middle bits then turn about one byte in four into ESC, and two others about a
    // quarter of the rest into a bracket.
    const uint8_t b = static_cast<uint8_t>(state >> 24);
    // Lean towards sequence bytes so that many half and broken sequences occur.
    bytes += static_cast<char>((state & 0x300) == 0 ? '\x1B' : (state & 0x3000) == 0 ? '[' : b);
  }
  driver.Write(bytes);
  EXPECT_GE(display.cursor_column, 1);
  EXPECT_LE(display.cursor_column, 80);
  EXPECT_GE(display.cursor_row, 1);
  EXPECT_LE(display.cursor_row, 25);
}

}  // namespace
}  // namespace ansireel

// The console driver as a BBS terminal reads scene files: the erase forms
// with a number, scroll regions with insert and delete lines, colours beyond
// the sixteen kept exactly beside their nearest attribute, LF alone as a new
// line; and DOS's console, as the editor draws with it, without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/colour_order.h"
#include "platform/console_driver.h"
#include "platform/exact_colour.h"

namespace ansireel {
namespace {

// A case that gives no rgb is still compared with CellRgb's default, so an exact colour left
// behind by mistake fails it.
struct Expect {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
  CellRgb rgb = {};
};

// Here the BBS rules are the default, and the cases for DOS's console end in false. A line feed
// alone keeps the column: with region 2 to 24, "last" on row 24 moves up to row 23, the cursor
// stays at 5,24, and rows 1 and 25 do not move.
struct SceneCase {
  const char* name;
  std::string bytes;
  std::vector<Expect> cells;
  int cursor_column;
  int cursor_row;
  bool bbs = true;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Marks a side of a cell that has no exact colour of its own, so that the attribute gives it.
constexpr uint32_t kAttr = kAttributeColour;
// One letter at the start of each of rows 1 to 5 shows where a row went. Deleting a line on row 2
// in region 1 to 4 brings C to row 2 and D to row 3, blanks row 4 and leaves E on row 5. It must
// stay above kCases, which is built from it when the program starts, in order of definition.
const std::string kAbc = "\x1B[1;1HA\x1B[2;1HB\x1B[3;1HC\x1B[4;1HD\x1B[5;1HE";

// clang-format off
const SceneCase kCases[] = {
    // Erase forms.
    {"EraseToStartOfRowTakesTheCursorCell", "\x1B[2;1HABCDEFGH\x1B[2;4H\x1B[44m\x1B[1K",
     {{1, 2, ' ', 0x17}, {4, 2, ' ', 0x17}, {5, 2, 'E', 0x07}}, 4, 2},
    {"EraseWholeRowKeepsTheCursor", "\x1B[2;1HABCD\x1B[2;3H\x1B[2K", {{1, 2, ' ', 0x07}, {4, 2, ' ', 0x07}}, 3, 2},
    {"CarriageReturnThenWholeRowLeavesNothingStale", "\x1B[3;1Hstale\r\x1B[2Knew", {{1, 3, 'n', 0x07}, {4, 3, ' ', 0x07}}, 4, 3},
    {"EraseToEndOfRowWithZero", "\x1B[2;1HABCD\x1B[2;3H\x1B[0K", {{2, 2, 'B', 0x07}, {3, 2, ' ', 0x07}}, 3, 2},
    {"EraseToEndOfScreen", kAbc + "\x1B[2;1HBX\x1B[2;2H\x1B[0J", {{1, 1, 'A', 0x07}, {1, 2, 'B', 0x07}, {2, 2, ' ', 0x07}, {1, 3, ' ', 0x07}}, 2, 2},
    {"EraseToEndOfScreenWithoutNumber", kAbc + "\x1B[3;1H\x1B[J", {{1, 2, 'B', 0x07}, {1, 3, ' ', 0x07}, {1, 5, ' ', 0x07}}, 1, 3},
    {"EraseToStartOfScreen", kAbc + "\x1B[2;1HBX\x1B[2;1H\x1B[1J", {{1, 1, ' ', 0x07}, {1, 2, ' ', 0x07}, {2, 2, 'X', 0x07}, {1, 3, 'C', 0x07}}, 1, 2},
    {"ClearScreenHomes", kAbc + "\x1B[42m\x1B[2J", {{1, 1, ' ', 0x27}, {1, 5, ' ', 0x27}}, 1, 1},
    {"ConsoleKeepsItsOwnErase", "\x1B[2;1HABCD\x1B[2;3H\x1B[2K\x1B[1K\x1B[1J", {{1, 2, 'A', 0x07}, {4, 2, 'D', 0x07}}, 3, 2, false},
    // Scroll regions.
    {"LineFeedAtTheRegionsLastRowScrollsIt", "\x1B[1;1Htop\x1B[25;1Hstatus\x1B[2;24r\x1B[24;1Hlast\n",
     {{1, 1, 't', 0x07}, {1, 25, 's', 0x07}, {1, 23, 'l', 0x07}, {1, 24, ' ', 0x07}}, 5, 24},
    {"SettingARegionHomes", "\x1B[9;9H\x1B[3;20rH", {{1, 1, 'H', 0x07}}, 2, 1},
    {"RegionOfOneRowIsRefused", "\x1B[9;9H\x1B[5;5rH", {{9, 9, 'H', 0x07}}, 10, 9},
    {"DeleteLinesInsideTheRegion", kAbc + "\x1B[1;4r\x1B[2;1H\x1B[44m\x1B[1M",
     {{1, 2, 'C', 0x07}, {1, 3, 'D', 0x07}, {1, 4, ' ', 0x17}, {1, 5, 'E', 0x07}}, 1, 2},
    {"InsertLinesInsideTheRegion", kAbc + "\x1B[1;4r\x1B[2;1H\x1B[2L",
     {{1, 1, 'A', 0x07}, {1, 2, ' ', 0x07}, {1, 3, ' ', 0x07}, {1, 4, 'B', 0x07}, {1, 5, 'E', 0x07}}, 1, 2},
    {"InsertLinesWithoutRegion", kAbc + "\x1B[4;1H\x1B[L", {{1, 4, ' ', 0x07}, {1, 5, 'D', 0x07}, {1, 6, 'E', 0x07}}, 1, 4},
    {"LinesOutsideTheRegionAreLeft", kAbc + "\x1B[1;3r\x1B[5;1H\x1B[1M\x1B[L", {{1, 5, 'E', 0x07}}, 1, 5},
    {"LineFeedBelowTheRegionStopsAtTheBottom", "\x1B[1;1HT\x1B[1;10r\x1B[25;1HA\nB", {{1, 1, 'T', 0x07}, {1, 25, 'A', 0x07}, {2, 25, 'B', 0x07}}, 3, 25},
    {"ConsoleHasNoRegions", "\x1B[1;1HT\x1B[2;24r\x1B[25;1H\n", {{1, 1, ' ', 0x07}}, 1, 25, false},
    // Colours beyond the sixteen: the attribute holds the nearest.
    {"Index256Foreground", "\x1B[38;5;196mR", {{1, 1, 'R', 0x04, {0xFF0000, kAttr}}}, 2, 1},
    {"Index256OfTheSixteen", "\x1B[38;5;9mR", {{1, 1, 'R', 0x0C, {0xFF5555, kAttr}}}, 2, 1},
    {"Index256GreyBackground", "\x1B[48;5;244mG", {{1, 1, 'G', 0x77, {kAttr, 0x808080}}}, 2, 1},
    {"TrueColourForeground", "\x1B[38;2;255;85;255mM", {{1, 1, 'M', 0x0D, {0xFF55FF, kAttr}}}, 2, 1},
    {"TrueColourBackgroundIsOneOfEight", "\x1B[48;2;255;255;0mY", {{1, 1, 'Y', 0x67, {kAttr, 0xFFFF00}}}, 2, 1},
    {"ColonForms", "\x1B[38:2::0:170:170;48:5:17mC", {{1, 1, 'C', 0x13, {0x00AAAA, 0x00005F}}}, 2, 1},
    {"ColonFormWithoutColourSpace", "\x1B[38:2:1:2:3mC", {{1, 1, 'C', 0x00, {0x010203, kAttr}}}, 2, 1},
    {"ColonFormWithColourSpaceAndMore", "\x1B[48:2:0:1:2:3:9:9mC", {{1, 1, 'C', 0x07, {kAttr, 0x010203}}}, 2, 1},
    {"PcEditorTrueColour", "\x1B[1;0;170;0t\x1B[0;170;0;0tT", {{1, 1, 'T', 0x42, {0x00AA00, 0xAA0000}}}, 2, 1},
    {"WindowOperationsAreNoColour", "\x1B[8;25;80tW", {{1, 1, 'W', 0x07}}, 2, 1},
    {"SixteenColoursEndTheExactOne", "\x1B[38;5;196;48;5;21m\x1B[32;40mG\x1B[38;5;196m\x1B[0mN", {{1, 1, 'G', 0x02}, {2, 1, 'N', 0x07}}, 3, 1},
    {"ReverseSwapsExactColours", "\x1B[38;2;0;0;170;7mR", {{1, 1, 'R', 0x10, {kAttr, 0x0000AA}}}, 2, 1},
    {"ArgumentsAfterAnExtendedColourStillCount", "\x1B[38;5;196;1;44mB", {{1, 1, 'B', 0x14, {0xFF0000, kAttr}}}, 2, 1},
    {"ErasedCellsTakeTheExactBackground", "\x1B[48;2;1;2;3m\x1B[2K", {{1, 1, ' ', 0x07, {kAttr, 0x010203}}, {80, 1, ' ', 0x07, {kAttr, 0x010203}}}, 1, 1},
    {"ScrolledExactColoursMove", "\x1B[25;1H\x1B[38;5;196mQ\x1B[0m\n", {{1, 24, 'Q', 0x04, {0xFF0000, kAttr}}, {1, 25, ' ', 0x07}}, 2, 25},
    {"ConsoleIgnoresExactColours", "\x1B[38;5;196mR\x1B[1;0;170;0tS", {{1, 1, 'R', 0x07}, {2, 1, 'S', 0x07}}, 3, 1, false},
};
// clang-format on

class SceneRules : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneRules, LeaveCells) {
  const SceneCase& c = GetParam();
  Display display;
  ConsoleDriver driver(display);
  // The rules are chosen before the first byte, since the same sequence reads differently under
  // each: ESC[2K blanks the row on the BBS terminal and leaves it alone on the console.
  driver.set_bbs_terminal(c.bbs);
  driver.Write(c.bytes);
  for (const Expect& e : c.cells) {
    const int index = CellIndexOf(e.column, e.row);
    // The attribute holds the nearest colour of the sixteen, for the background of the first
    // eight, as its top bit means blink. Index 196 is FF0000 and becomes 4; a background of FFFF00
    // becomes 6, which over the default foreground 7 makes 0x67.
    const Cell cell = display.screen.GetCell(index);
    EXPECT_EQ(cell.character, e.character) << "at " << e.column << "," << e.row;
    EXPECT_EQ(cell.attribute, e.attribute) << "at " << e.column << "," << e.row;
    // The exact colours are kept beside the cell under the same index, so they have to move, be
    // erased and be reset along with it.
    const CellRgb rgb = display.screen.GetExact(index);
    EXPECT_EQ(rgb.foreground, e.rgb.foreground) << std::hex << "at " << e.column << "," << e.row;
    EXPECT_EQ(rgb.background, e.rgb.background) << std::hex << "at " << e.column << "," << e.row;
  }
  EXPECT_EQ(display.cursor_column, c.cursor_column);
  EXPECT_EQ(display.cursor_row, c.cursor_row);
}

INSTANTIATE_TEST_SUITE_P(Sequences, SceneRules, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Without the setting a line feed only moves down: "menu" leaves the cursor in column 5, so the
// item starts there and row 2 reads as four blanks more than were sent. With it the item starts in
// column 1. A CR LF gives one new line either way, so "end" is on row 3 in both runs.
TEST(SceneRules, UnixLineEndsStartEachLineAtColumnOne) {
  for (const bool unix_ends : {false, true}) {
    Display display;
    ConsoleDriver driver(display);
    driver.set_bbs_terminal(true);
    driver.set_unix_line_ends(unix_ends);
    driver.Write("menu\n  item\r\nend");
    EXPECT_EQ(display.screen.RowText(2).substr(0, 10), unix_ends ? "  item    " : "      item");
    EXPECT_EQ(display.screen.RowText(3).substr(0, 3), "end");
  }
}

// An M followed by T or C forms no command with it, so here it only opens the tune and is not
// reported, just like N and the bar.
TEST(SceneRules, TunesOpenWithNAndBarAsWithM) {
  for (const std::string& opening : std::vector<std::string>{"\x1B[M", "\x1B[N", "\x1B[|"}) {
    // Names the opening in a failure message, since the checks below are the same for all three.
    SCOPED_TRACE(opening);
    Display display;
    ConsoleDriver driver(display);
    driver.set_bbs_terminal(true);
    std::vector<std::string> tunes;
    driver.on_music = [&](std::string_view t) { tunes.emplace_back(t); };
    // Ended by 0x0E, and (a stray one) by a byte that cannot belong to a tune.
    driver.Write(opening + "T120L8CDE\x0E" "A" + opening + "CDE\r\nB");
    EXPECT_EQ(tunes, (std::vector<std::string>{"T120L8CDE", "CDE"}));
    // A comes out in column 1, so neither the notes nor the 0x0E took up a cell. The CR that ends
    // the second tune still counts as a line break together with its LF, which puts B on row 2.
    EXPECT_EQ(display.screen.RowText(1).substr(0, 2), "A ");
    EXPECT_EQ(display.screen.RowText(2).substr(0, 2), "B ");
  }
}

// From 16 to 231 the index is 16 + 36r + 6g + b, each part 0 to 5 and standing for 00, 5F, 87, AF,
// D7 or FF; 16 + 36 + 12 + 3 is therefore 5F87AF. From 232 the greys start at 08 and rise by 10,
// so 255 is 8 + 230, or EE. Below 16 the ANSI order has red and blue swapped against the PC's: 11
// is PC colour 14.
TEST(ExactColour, TableAndNearest) {
  EXPECT_EQ(Colour256(16), 0x000000u);
  EXPECT_EQ(Colour256(231), 0xFFFFFFu);
  EXPECT_EQ(Colour256(16 + 36 * 1 + 6 * 2 + 3), 0x5F87AFu);
  EXPECT_EQ(Colour256(232), 0x080808u);
  EXPECT_EQ(Colour256(255), 0xEEEEEEu);
  EXPECT_EQ(Colour256(4), 0x0000AAu);  // ANSI blue is PC colour 1
  EXPECT_EQ(Colour256(11), 0xFFFF55u);
  // Each palette colour must be its own nearest, or an exact colour equal to one of the sixteen
  // would be drawn as another.
  for (int pc = 0; pc < 16; ++pc) {
    const Rgb vga = kVgaPalette[pc];
    EXPECT_EQ(NearestVgaColour(PackRgb(vga.r, vga.g, vga.b), 16), pc);
  }
  // With only eight to choose from, bright white at 15 is out of reach and light grey is the
  // closest left.
  EXPECT_EQ(NearestVgaColour(0xFFFFFF, 8), 7);
}

}  // namespace
}  // namespace ansireel

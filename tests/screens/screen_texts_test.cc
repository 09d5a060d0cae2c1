// Every screen says what it must, where it must: each text decoded from the
// crunched data at its column and row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screens/decoded.h"
#include "screens/screens.h"
#include "system/cp437.h"

namespace ansireel::testing {
namespace {

// One text and the place where it must stand: the test decodes the screen that `get` returns,
// converts `text` to the page's codes and compares it with the cells from `column` and `row`, both
// counted from 1. `attribute` is checked only where it is given. Its default lets an entry stop
// after the text; the first three entries carry one, 0x14 for red on blue or 0x1E for yellow on
// blue.
struct ScreenText {
  const char* screen;
  CrunchedScreen (*get)();
  int column;
  int row;
  const char* text;  // UTF-8 shapes
  std::optional<uint8_t> attribute = std::nullopt;
};

// clang-format off
const ScreenText kTexts[] = {
    {"title", TitleScreen,  7,  6, "Music - Composer - Editor", 0x14},
    {"title", TitleScreen, 40,  6, "imbeds  Music Strings in Ansi File", 0x14},
    {"title", TitleScreen,  9, 18, "Sysop Toolkit, Font Toolkit and Simultaneous .ANS and .TXT Files", 0x1E},
    {"title", TitleScreen, 37,  3, "ansireel"},
    {"title", TitleScreen,  1, 24, "ALT-H for Help"},
    {"title", TitleScreen, 18, 24, "ALT-M for Main Menu"},
    {"title", TitleScreen, 40, 24, "ALT-F for Fonts"},
    {"title", TitleScreen, 58, 24, "ALT-O for Overlay Fonts"},
    {"title", TitleScreen,  1, 25, "ESC to Exit"},
    {"title", TitleScreen, 14, 25, "ALT-X for Half-Block Drawing"},
    {"title", TitleScreen, 44, 25, "Shift-F10 for Scrolling"},
    {"title", TitleScreen, 69, 25, "ESC to Exit"},
    {"main menu", MainMenuScreen,  5,  5, "Press ALT-X to Toggle ON and OFF"},
    {"main menu", MainMenuScreen, 48,  5, "Press  ALT - N  for Prompt"},
    {"main menu", MainMenuScreen,  6, 10, "ScrollLock Toggles ON and OFF"},
    {"main menu", MainMenuScreen, 47, 10, "Press  ALT - W  for Palette"},
    {"main menu", MainMenuScreen,  5, 15, "Press  ALT - F  for Font Styles"},
    {"main menu", MainMenuScreen, 44, 15, "Set Line 25 to ║ or │, ScrollLock"},
    {"main menu", MainMenuScreen,  6, 20, "Press  ALT - O for Font Styles"},
    {"main menu", MainMenuScreen, 51, 20, "P r e s s  A L T - H"},
    {"main menu", MainMenuScreen, 11, 25, "Shift-Control Sets Colors and Character to that under Cursor"},
    {"help 1", HelpPage1Screen,  3,  1, "Special Keys  Help"},
    {"help 1", HelpPage1Screen, 44,  1, "Press RETURN  for Feature Keys list"},
    {"help 1", HelpPage1Screen, 12,  3, "This list is for the Special Features and Macro Keys only"},
    {"help 1", HelpPage1Screen,  1,  5, "ALT-F9 Moves 25th line ten characters at a time to the right (highlight LEFT)"},
    {"help 1", HelpPage1Screen,  1,  6, "ALT-F10 Moves 25th line ten characters at a time to the left  (highlight RIGHT)"},
    {"help 1", HelpPage1Screen,  1,  8, "Dynamic Macros"},
    {"help 1", HelpPage1Screen, 17,  8, "These keys use the current colors and character highlighted"},
    {"help 1", HelpPage1Screen,  1,  9, "ALT--1 Writes 80 characters with each keypress filling the line cursor is on."},
    {"help 1", HelpPage1Screen,  1, 10, "ALT--4 Same as ALT--1 except the cursor moves up one line instead of down."},
    {"help 1", HelpPage1Screen,  1, 22, "CTRL-A  then a key for what terminals cannot send: 1-0 F-keys, s Scroll Lock"},
    {"help 1", HelpPage1Screen,  1, 11, "Shift--F1"},
    {"help 1", HelpPage1Screen, 12, 11, "Writes 10 characters at the cursor  ▓▓▓▓▓▓▓▓▓▓"},
    {"help 1", HelpPage1Screen,  1, 12, "Shift--F2"},
    {"help 1", HelpPage1Screen, 12, 12, "Writes 20 characters at the cursor  ¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥¥"},
    {"help 1", HelpPage1Screen,  1, 13, "Shift--F3"},
    {"help 1", HelpPage1Screen, 12, 13, "Writes 30 characters  ƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒƒ"},
    {"help 1", HelpPage1Screen,  1, 14, "Shift--F8"},
    {"help 1", HelpPage1Screen, 12, 14, "Writes 66 characters centered horizontally"},
    {"help 1", HelpPage1Screen,  8, 15, "ΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦΦ"},
    {"help 1", HelpPage1Screen,  1, 17, "Static Macros"},
    {"help 1", HelpPage1Screen, 16, 17, "These keys use current colors and only these characters."},
    {"help 1", HelpPage1Screen,  1, 18, "ALT--0"},
    {"help 1", HelpPage1Screen, 12, 18, "Writes 80                      characters (black spaces)"},
    {"help 1", HelpPage1Screen,  1, 19, "ALT--─"},
    {"help 1", HelpPage1Screen, 12, 19, "Writes 80 ──────────────────── characters"},
    {"help 1", HelpPage1Screen,  1, 20, "ALT--═"},
    {"help 1", HelpPage1Screen, 12, 20, "Writes 80 ════════════════════ characters"},
    {"help 1", HelpPage1Screen,  1, 21, "ALT--2 Duplicates the line above the cursor onto the line the cursor is on."},
    {"help 1", HelpPage1Screen,  1, 23, "CTRL-A u undo  r redo  b block (c copy m move x erase f fill)  p paste  f flood"},
    {"help 1", HelpPage1Screen,  3, 25, "Press  RETURN  for Feature Key List"},
    {"help 1", HelpPage1Screen, 66, 25, "ansireel 1.0"},
    {"help 2", HelpPage2Screen,  3,  1, "K e y    A s s i g n m e n t s"},
    {"help 2", HelpPage2Screen, 52,  1, "Incomplete!!!!"},
    {"help 2", HelpPage2Screen, 68,  1, "ansireel 1.0"},
    {"help 2", HelpPage2Screen,  1,  3, "ALT-A·"},
    {"help 2", HelpPage2Screen,  1,  4, "ALT-S·"},
    {"help 2", HelpPage2Screen,  1,  5, "ALT-D·"},
    {"help 2", HelpPage2Screen,  1,  6, "ALT-X·"},
    {"help 2", HelpPage2Screen,  1,  7, "ALT-C·"},
    {"help 2", HelpPage2Screen,  1,  8, "ALT-W·"},
    {"help 2", HelpPage2Screen,  1,  9, "ALT-N·"},
    {"help 2", HelpPage2Screen,  1, 10, "ALT-E·"},
    {"help 2", HelpPage2Screen,  1, 11, "ALT-R·"},
    {"help 2", HelpPage2Screen,  1, 12, "ALT-Z·"},
    {"help 2", HelpPage2Screen,  1, 13, "DELETE·"},
    {"help 2", HelpPage2Screen,  1, 14, "INSERT·"},
    {"help 2", HelpPage2Screen,  1, 15, "ESC·"},
    {"help 2", HelpPage2Screen,  9,  3, "Display Palette for All Colors"},
    {"help 2", HelpPage2Screen,  9,  4, "Solid Colors Palette"},
    {"help 2", HelpPage2Screen,  9,  5, "Dithered Colors Palette"},
    {"help 2", HelpPage2Screen,  9,  6, "All Direction Draw Small Block"},
    {"help 2", HelpPage2Screen,  9,  7, "All Colors & Character Select"},
    {"help 2", HelpPage2Screen,  9,  8, "Whole Screen Fill, Dithered"},
    {"help 2", HelpPage2Screen,  9,  9, "Nettle Random on whole screen"},
    {"help 2", HelpPage2Screen,  9, 10, "Eye Relief, Screen Saver"},
    {"help 2", HelpPage2Screen,  9, 11, "Reverse Fore and Back Colors"},
    {"help 2", HelpPage2Screen,  9, 12, "Small Block ▄▀▄▀ ZigZag Horz"},
    {"help 2", HelpPage2Screen,  9, 13, "Hard Write in Half-Block Mode"},
    {"help 2", HelpPage2Screen,  9, 14, "Write Highlighted Char"},
    {"help 2", HelpPage2Screen,  9, 15, "Exits program, closes file"},
    {"help 2", HelpPage2Screen,  1, 16, "Arrow Keys and Keypad move cursor"},
    {"help 2", HelpPage2Screen,  1, 17, "and DRAW if Scroll Lock is ON"},
    {"help 2", HelpPage2Screen, 42,  3, "CONTROL Key changes current colors"},
    {"help 2", HelpPage2Screen, 42,  4, "to those under the Cursor.........."},
    {"help 2", HelpPage2Screen, 42,  5, "LeftShift-CONTROL Colors + Character"},
    {"help 2", HelpPage2Screen, 42,  6, "RETURN Key moves Cursor to Column 1."},
    {"help 2", HelpPage2Screen, 42,  7, "(Also Selects Palette Colors)"},
    {"help 2", HelpPage2Screen, 42,  8, "(and scrolls in Scrolling Mode)"},
    {"help 2", HelpPage2Screen, 42,  9, "Scroll Lock Key turns Drawing modes"},
    {"help 2", HelpPage2Screen, 42, 10, "ON and OFF for all Direction Drawing"},
    {"help 2", HelpPage2Screen, 42, 11, "with the Arrow Keys and the Keypad."},
    {"help 2", HelpPage2Screen, 42, 12, "TAB Key turns ON BOLD Attribute."},
    {"help 2", HelpPage2Screen, 42, 13, "Shift-TAB Recolors existing Chars."},
    {"help 2", HelpPage2Screen, 42, 14, "All alpha-numeric Keys , Space Bar,"},
    {"help 2", HelpPage2Screen, 42, 15, "and BackSpace Keys work as Normal"},
    {"help 2", HelpPage2Screen, 42, 16, "ALT-F9 & ALT-F10 Ten Characters <-->"},
    {"help 2", HelpPage2Screen, 42, 17, "Shift-F10 toggles Scrolling"},
    {"help 2", HelpPage2Screen,  1, 18, "°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°°"},
    {"help 2", HelpPage2Screen,  1, 19, "F-1·"},
    {"help 2", HelpPage2Screen,  1, 20, "F-3·"},
    {"help 2", HelpPage2Screen,  1, 21, "F-5·"},
    {"help 2", HelpPage2Screen,  1, 22, "F-6·"},
    {"help 2", HelpPage2Screen,  1, 23, "F-7·"},
    {"help 2", HelpPage2Screen,  1, 24, "F-8·"},
    {"help 2", HelpPage2Screen, 42, 19, "F-9·"},
    {"help 2", HelpPage2Screen, 42, 20, "F-10·"},
    {"help 2", HelpPage2Screen, 42, 21, "F-11·"},
    {"help 2", HelpPage2Screen, 42, 22, "F-12·"},
    {"help 2", HelpPage2Screen,  7, 19, "Returns Attribute to NORMAL"},
    {"help 2", HelpPage2Screen,  7, 20, "Reverses Fore and Back Colors"},
    {"help 2", HelpPage2Screen,  7, 21, "Background Color Toggle Backward"},
    {"help 2", HelpPage2Screen,  7, 22, "Background Color Toggle Forward"},
    {"help 2", HelpPage2Screen,  7, 23, "Foreground Color Toggle Backward"},
    {"help 2", HelpPage2Screen,  7, 24, "Foreground Color Toggle Forward"},
    {"help 2", HelpPage2Screen, 48, 19, "Character Select <--- Left 25th"},
    {"help 2", HelpPage2Screen, 48, 20, "Character Select ---> Right 25th"},
    {"help 2", HelpPage2Screen, 48, 21, "Character Select <--- Same - F-9"},
    {"help 2", HelpPage2Screen, 48, 22, "Character Select ---> Same - F-10"},
    {"help 2", HelpPage2Screen,  3, 25, "ALT-F  and   ALT-O  for Font Keys"},
    {"help 2", HelpPage2Screen, 48, 25, "ALT-M for  Main Menu Options"},

};
// clang-format on

TEST(ScreenTexts, EachTextAtItsPlace) {
  // The checks on an entry are EXPECTs, so a failure does not end the loop and one run reports all
  // the misplaced texts.
  for (const ScreenText& t : kTexts) {
    // Each entry decodes its screen afresh onto a page filled with kUntouched, so a text cannot be
    // matched by what an earlier entry drew.
    const TextScreen page = Decoded(t.get());
    // A cell holds one code, while a shape can take several bytes in UTF-8: "ALT-A·" is 7 bytes
    // but 6 cells. Converting first makes want.size() the number of cells to read and lets the two
    // strings be compared code by code.
    const std::string want = Utf8ToCp437(t.text);
    // Names the text in the table's own UTF-8, because the strings compared below are raw codes,
    // whose box characters and shades are hard to read in a report.
    SCOPED_TRACE(std::string(t.screen) + ": " + t.text);
    // The text must start exactly at its column: the same words one cell to the left or right
    // fail. What follows them on the row is not looked at.
    EXPECT_EQ(TextAt(page, t.column, t.row, want.size()), want);
    // Entries without an attribute leave the colours unchecked, so recolouring such a text needs
    // no change to the table.
    if (t.attribute) {
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(CellAt(page, t.column + static_cast<int>(i), t.row).attribute, *t.attribute) << "cell " << i;
      }
    }
  }
}

// The six screens listed cover the whole page, so nothing of the canvas shows through them. The
// exit prompt, the dithered palettes and the fonts menu do not belong in the list, since they
// leave cells alone.
TEST(ScreenTexts, FullScreensWriteEveryCellAndStayUnder2000Bytes) {
  for (const CrunchedScreen& screen : {TitleScreen(), MainMenuScreen(), HelpPage1Screen(), HelpPage2Screen(),
                                       AllColoursPaletteScreen(), SolidColoursPaletteScreen()}) {
    const TextScreen page = Decoded(screen);
    // A cell that the data skips still holds the character 0x00 with attribute 0xFF that Decoded
    // put there. ASSERT leaves the whole test at the first such cell, so the screens later in the
    // list are then not examined.
    for (int i = 0; i < kCellCount; ++i) ASSERT_NE(page.GetCell(i), kUntouched) << "cell " << i;
    // The page has 80 * 25 = 2000 cells of two bytes each, so the limit asks for less than half of
    // the 4000 bytes that plain cells would take.
    EXPECT_LT(screen.length(), 2000);
  }
}

// The exit prompt is a 70 x 16 box from row 5, column 5, and nothing else.
TEST(ScreenTexts, ExitPromptIsABoxOverTheMiddle) {
  // The offset counts bytes, two to a cell, so row 5, column 5 is 2 * (4 * 80 + 4) = 648. It also
  // sets the left edge of the box, as each new-line code returns to the column the screen started
  // in.
  const TextScreen page = Decoded(ExitScreen(), kExitScreenOffset);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // Rows 5-20 by columns 5-74 make 16 * 70 = 1120 cells.
      const bool inside = row >= 5 && row <= 20 && column >= 5 && column <= 74;
      // Comparing the two truth values checks both directions at once: a hole inside the box
      // fails, and so does a cell written outside it, which would cover canvas that has to stay in
      // view around the prompt.
      ASSERT_EQ(CellAt(page, column, row) != kUntouched, inside) << "column " << column << ", row " << row;
    }
  }
  // Its letters are 178 in yellow on brown over red on green 178.
  int letters = 0;
  int field = 0;
  // Scanning the box is enough, since the loop above has already ended the test if anything lies
  // outside it.
  for (int row = 5; row <= 20; ++row) {
    for (int column = 5; column <= 74; ++column) {
      const Cell cell = CellAt(page, column, row);
      // The comparison adds 1 or 0. Character and attribute must both match: 0x6E is colour 14 on
      // 6 and 0x24 is colour 4 on 2, so a 178 in other colours counts for neither.
      letters += cell == Cell{178, 0x6E};
      field += cell == Cell{178, 0x24};
    }
  }
  // These are lower bounds, not exact counts, which leaves room to alter the lettering. Together
  // they ask for at least 101 + 401 = 502 of the 1120 cells and say nothing about the rest.
  EXPECT_GT(letters, 100);
  EXPECT_GT(field, 400);
  // As plain cells the box would take 1120 * 2 = 2240 bytes, so even this smaller screen has to be
  // crunched to pass.
  EXPECT_LT(ExitScreen().length(), 2000);
}

}  // namespace
}  // namespace ansireel::testing

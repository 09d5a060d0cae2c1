// Every screen says what it must, where it must: each text decoded from the
// crunched data at its column and row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp437.h"
#include "screens/decoded.h"
#include "screens/screens.h"

namespace ansireel::testing {
namespace {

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
};
// clang-format on

TEST(ScreenTexts, EachTextAtItsPlace) {
  for (const ScreenText& t : kTexts) {
    const TextScreen page = Decoded(t.get());
    const std::string want = Utf8ToCp437(t.text);
    SCOPED_TRACE(std::string(t.screen) + ": " + t.text);
    EXPECT_EQ(TextAt(page, t.column, t.row, want.size()), want);
    if (t.attribute) {
      for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(CellAt(page, t.column + static_cast<int>(i), t.row).attribute, *t.attribute) << "cell " << i;
      }
    }
  }
}

TEST(ScreenTexts, FullScreensWriteEveryCellAndStayUnder2000Bytes) {
  for (const CrunchedScreen& screen : {TitleScreen()}) {
    const TextScreen page = Decoded(screen);
    for (int i = 0; i < kCellCount; ++i) ASSERT_NE(page.GetCell(i), kUntouched) << "cell " << i;
    EXPECT_LT(screen.length(), 2000);
  }
}

// The exit prompt is a 70 x 16 box from row 5, column 5, and nothing else.
TEST(ScreenTexts, ExitPromptIsABoxOverTheMiddle) {
  const TextScreen page = Decoded(ExitScreen(), kExitScreenOffset);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const bool inside = row >= 5 && row <= 20 && column >= 5 && column <= 74;
      ASSERT_EQ(CellAt(page, column, row) != kUntouched, inside) << "column " << column << ", row " << row;
    }
  }
  // Its letters are 178 in yellow on brown over red on green 178.
  int letters = 0;
  int field = 0;
  for (int row = 5; row <= 20; ++row) {
    for (int column = 5; column <= 74; ++column) {
      const Cell cell = CellAt(page, column, row);
      letters += cell == Cell{178, 0x6E};
      field += cell == Cell{178, 0x24};
    }
  }
  EXPECT_GT(letters, 100);
  EXPECT_GT(field, 400);
  EXPECT_LT(ExitScreen().length(), 2000);
}

}  // namespace
}  // namespace ansireel::testing

#include "platform/tall_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"

namespace ansireel {
namespace {

std::string Lines(int count, const std::string& line) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += line + "\r\n";
  return bytes;
}

struct TallCase {
  const char* name;
  std::string bytes;
  int most_kept_rows;
  int kept_rows;
  long long scrolled_rows;
  long long last_drawn_row;
};

std::string CaseName(const testing::TestParamInfo<TallCase>& case_info) { return case_info.param.name; }

class TallCanvasTable : public testing::TestWithParam<TallCase> {};

TEST_P(TallCanvasTable, KeepsTheFirstRowsAndCountsTheRest) {
  const TallCase& c = GetParam();
  Display display;
  ConsoleDriver driver(display);
  TallCanvas canvas(driver, c.most_kept_rows);
  driver.Write(c.bytes);
  canvas.End(display.screen);
  EXPECT_EQ(canvas.kept_rows(), c.kept_rows);
  EXPECT_EQ(canvas.scrolled_rows(), c.scrolled_rows);
  EXPECT_EQ(canvas.last_drawn_row(), c.last_drawn_row);
  if (c.last_drawn_row > 0) {
    EXPECT_EQ(canvas.At(1, 1).character, 'x');
  }
}

// 30 lines and CR LF each: the cursor ends on row 31, so 6 rows scrolled.
INSTANTIATE_TEST_SUITE_P(Pictures, TallCanvasTable,
                         testing::Values(TallCase{"Empty", "", 23, 23, 0, 0},
                                         TallCase{"OnePage", Lines(3, "x"), 100, 25, 0, 3},
                                         TallCase{"TallerThanKept", Lines(30, "x"), 23, 23, 6, 30},
                                         TallCase{"AllKept", Lines(30, "x"), 1000, 31, 6, 30},
                                         // Blank rows scrolled off below the drawing are counted, never drawn.
                                         TallCase{"BlankTailScrolled", Lines(2, "x") + Lines(40, ""), 23, 23, 18, 2},
                                         // A blank on a coloured background shows.
                                         TallCase{"ColouredBlank", Lines(1, "x") + "\x1B[44m \x1B[0m", 23, 23, 0, 2}),
                         CaseName);

}  // namespace
}  // namespace ansireel

namespace ansireel {
namespace {

struct Drawn {
  Display display;
  ConsoleDriver driver{display};
  TallCanvas canvas{driver, 1000};
  explicit Drawn(const std::string& bytes) {
    driver.set_bbs_terminal(true);
    driver.Write(bytes);
    canvas.End(display.screen);
  }
};

// A DOS scroll fills the new row in the current colour; the canvas has no
// scroll, so its rows come in blank, and what later rows skip stays so.
TEST(TallCanvas, RowsComeInBlankInTheDefaultColours) {
  const std::string bytes = "\x1B[25;80H\x1B[41mX\x1B[0m\x1B[5CY";
  Drawn tall(bytes);
  ASSERT_EQ(tall.canvas.kept_rows(), 26);
  EXPECT_EQ(tall.canvas.last_drawn_row(), 26);
  EXPECT_EQ(tall.canvas.At(80, 25), (Cell{'X', 0x47}));
  EXPECT_EQ(tall.canvas.At(1, 26), (Cell{' ', 0x07}));
  EXPECT_EQ(tall.canvas.At(6, 26), (Cell{'Y', 0x07}));
  EXPECT_EQ(tall.canvas.At(80, 26), (Cell{' ', 0x07}));
  // The driver without the canvas keeps the DOS scroll.
  Display screen;
  ConsoleDriver driver(screen);
  driver.set_bbs_terminal(true);
  driver.Write(bytes);
  EXPECT_EQ(screen.screen.GetCell(CellIndexOf(1, 25)), (Cell{' ', 0x47}));
  EXPECT_EQ(screen.screen.GetCell(CellIndexOf(80, 25)), (Cell{' ', 0x47}));
}

TEST(TallCanvas, AClearScreenStartsTheCanvasAgain) {
  Drawn tall(Lines(40, "old frame") + "\x1B[2J" + "new frame\r\n");
  EXPECT_EQ(tall.canvas.scrolled_rows(), 0);
  EXPECT_EQ(tall.canvas.last_drawn_row(), 1);
  EXPECT_EQ(tall.canvas.At(1, 1).character, 'n');
}

TEST(TallCanvas, KeepsExactColoursThroughScrolls) {
  Drawn tall(Lines(3, "x") + "\x1B[48;2;1;2;3mQ\x1B[0m" + Lines(30, ""));
  EXPECT_EQ(tall.canvas.last_drawn_row(), 4);
  const std::vector<CellRgb> rgb = tall.canvas.TakeKeptRgb();
  ASSERT_EQ(rgb.size(), static_cast<size_t>(tall.canvas.kept_rows()) * kColumns);
  EXPECT_EQ(rgb[CellIndexOf(1, 4)], (CellRgb{kAttributeColour, 0x010203}));
  EXPECT_EQ(rgb[CellIndexOf(1, 1)], CellRgb{});
  EXPECT_EQ(rgb[CellIndexOf(2, 4)], CellRgb{});
}

// A blank whose exact background is not black shows, though its nearest
// attribute is black on black.
TEST(TallCanvas, ABlankOnAnExactColourIsDrawn) {
  Drawn tall("x\r\n\x1B[48;2;40;0;0m \x1B[0m\r\n\x1B[48;2;0;0;0m \x1B[0m");
  EXPECT_EQ(tall.canvas.last_drawn_row(), 2);
}

}  // namespace
}  // namespace ansireel

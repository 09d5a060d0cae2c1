/*
 * Checks a canvas that follows a ConsoleDriver and keeps rows after they have scrolled off the
 * page. The canvas is attached before the bytes are written, so that it sees each scroll, and End
 * then hands it the page still on the screen; the counts are read after that.
 */
#include "pc/tall_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/display.h"

namespace ansireel {
namespace {

std::string Lines(int count, const std::string& line) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += line + "\r\n";
  return bytes;
}

// The rows kept are the 25 of the page plus those scrolled off, up to the limit: 25 + 6 gives 31
// under a limit of 1000, but 23 under a limit of 23. The last drawn row counts from 1, and 0 means
// nothing was drawn.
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
  // However far the page scrolled, row 1 of the canvas is still the first row written.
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

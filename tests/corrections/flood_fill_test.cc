// The flood fill: 4-connected cells equal in character and attribute.
#include "corrections/flood_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ansireel {
namespace {

// Rows of a picture from the top-left corner: '#' is a wall, 'o' a cell of
// another colour, anything else a blank.
TextScreen Picture(const std::vector<std::string>& rows, int first_row = 1) {
  // Blanks need no drawing because a new screen is blank in attribute 0x07. An 'o' is also a space
  // and differs only in its attribute 0x17, so a fill that looked at characters alone would run
  // through it.
  TextScreen screen;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int index = CellIndexOf(static_cast<int>(c) + 1, first_row + static_cast<int>(r));
      if (rows[r][c] == '#') screen.PutCell(index, '#', 0x07);
      if (rows[r][c] == 'o') screen.PutCell(index, ' ', 0x17);
    }
  }
  return screen;
}

// The picture after the fill, '*' for the filled cells.
std::vector<std::string> Filled(TextScreen screen, const CellChanges& changes, int first_row, int rows, int columns) {
  // The screen is passed by value, so the caller's stays as it was. Every changed cell becomes '*'
  // whatever the change would write, so the picture shows where the fill went and not what it
  // wrote.
  for (const CellChange& change : changes) screen.PutCell(change.index, '*', 0x07);
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 1; c <= columns; ++c) {
      const Cell cell = screen.GetCell(CellIndexOf(c, first_row + r));
      line += cell.attribute == 0x17 ? 'o' : static_cast<char>(cell.character);
    }
    out.push_back(line);
  }
  return out;
}

TEST(FloodFill, TheRegionAroundHolesIsFilledAndTheHolesAndDiagonalsAreNot) {
  // clang-format off
  const std::vector<std::string> rows = {
      "#######  ",
      "#     #  ",
      "# ### # o",
      "# # # #  ",
      "# ### #  ",
      "#  o  #  ",
      "###### ##",  // (7,7) touches the region by its corner only
  };
  // clang-format on
  const TextScreen screen = Picture(rows);
  // The region has 15 cells: five in row 2, two in each of rows 3 to 5 and four in row 6. A fill
  // that also went diagonally would step from (6,6) to (7,7) and leak out of the box.
  const CellChanges changes = FloodFill(screen, 2, 2, Cell{'*', 0x07});
  // clang-format off
  EXPECT_EQ(Filled(screen, changes, 1, 8, 9), (std::vector<std::string>{
                                                  "#######  ",
                                                  "#*****#  ",
                                                  "#*###*# o",
                                                  "#*# #*#  ",
                                                  "#*###*#  ",
                                                  "#**o**#  ",
                                                  "###### ##",
                                                  "         ",
                                              }));
  // clang-format on
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_LT(changes[i - 1].index, changes[i].index);
  EXPECT_EQ(changes.front().before, (Cell{' ', 0x07}));
}

TEST(FloodFill, ARegionTouchingRow23StopsThere) {
  // The box has no floor and row 24 is blank as well, so nothing but the canvas limit can stop the
  // fill below row 23.
  const TextScreen screen = Picture({"###", "# #", "# #"}, 21);
  const CellChanges changes = FloodFill(screen, 2, 23, Cell{'*', 0x07});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].index, CellIndexOf(2, 22));
  EXPECT_EQ(changes[1].index, CellIndexOf(2, 23));
}

TEST(FloodFill, AnEmptyCanvasFillsAll1840CellsAndNothingWhenTheCellIsAlreadyThePen) {
  TextScreen screen;
  // 80 columns by 23 rows are 1840 cells.
  EXPECT_EQ(FloodFill(screen, 40, 12, Cell{'x', 0x07}).size(), 1840u);
  EXPECT_TRUE(FloodFill(screen, 40, 12, Cell{' ', 0x07}).empty());
  // Row 24 is outside the canvas, so a fill started there changes nothing.
  EXPECT_TRUE(FloodFill(screen, 40, 24, Cell{'x', 0x07}).empty());
}

TEST(FloodFill, CellsOfTheSameCharacterInAnotherAttributeAreWalls) {
  TextScreen screen = Picture({"  o  "});
  // The rows below the picture are blank, so the two cells right of the 'o' are reached by way of
  // row 2.
  const CellChanges changes = FloodFill(screen, 1, 1, Cell{'*', 0x07});
  EXPECT_EQ(Filled(screen, changes, 1, 1, 5), (std::vector<std::string>{"**o**"}));
}

}  // namespace
}  // namespace ansireel

#include "screens/crunched.h"

#include <gtest/gtest.h>

#include <vector>

namespace ansireel {
namespace {

TextScreen Decoded(const std::vector<uint8_t>& data, int start = 0, int length = -1) {
  TextScreen screen;
  screen.Clear(0x07);
  for (int i = 0; i < kCellCount; ++i) screen.PutCharacter(i, '.');
  ShowCrunchedScreen(screen, data, start, length < 0 ? static_cast<int>(data.size()) : length);
  return screen;
}

Cell At(const TextScreen& s, int column, int row) { return s.GetCell(CellIndexOf(column, row)); }

TEST(CrunchedScreen, WorkedExample) {
  const TextScreen s = Decoded({0x0E, 0x11, 0x41, 0x19, 0x02, 0x1A, 0x01, 0xDB, 0x18, 0x42});
  EXPECT_EQ(At(s, 1, 1), (Cell{'A', 0x1E}));
  for (int c = 2; c <= 4; ++c) EXPECT_EQ(At(s, c, 1), (Cell{' ', 0x1E}));
  EXPECT_EQ(At(s, 5, 1), (Cell{0xDB, 0x1E}));
  EXPECT_EQ(At(s, 6, 1), (Cell{0xDB, 0x1E}));
  EXPECT_EQ(At(s, 7, 1), (Cell{'.', 0x07}));  // cells not written keep what was there
  EXPECT_EQ(At(s, 1, 2), (Cell{'B', 0x1E}));
}

TEST(CrunchedScreen, EdgeCases) {
  // Length 0 draws nothing.
  EXPECT_EQ(At(Decoded({'A'}, 0, 0), 1, 1), (Cell{'.', 0x07}));
  // A character before any colour code is black on black.
  EXPECT_EQ(At(Decoded({'A'}), 1, 1), (Cell{'A', 0x00}));
  // 0x19 0xFF: 256 blanks over three row boundaries.
  {
    const TextScreen s = Decoded({0x07, 0x19, 0xFF});
    EXPECT_EQ(At(s, 16, 4), (Cell{' ', 0x07}));
    EXPECT_EQ(At(s, 17, 4), (Cell{'.', 0x07}));
  }
  // Two new lines in a row leave the row between them alone.
  {
    const TextScreen s = Decoded({0x07, 'a', 0x18, 0x18, 'c'});
    EXPECT_EQ(At(s, 1, 2), (Cell{'.', 0x07}));
    EXPECT_EQ(At(s, 1, 3), (Cell{'c', 0x07}));
  }
  // From offset 648 each new line returns to column 5.
  {
    const TextScreen s = Decoded({0x07, 'a', 'b', 0x18, 'c'}, 648);
    EXPECT_EQ(At(s, 5, 5).character, 'a');
    EXPECT_EQ(At(s, 5, 6).character, 'c');
  }
  // Blink toggles; 0x10 after it keeps the blink bit.
  EXPECT_EQ(At(Decoded({0x07, 0x1B, 0x1B, 'x'}), 1, 1).attribute, 0x07);
  EXPECT_EQ(At(Decoded({0x07, 0x14, 0x1B, 0x10, 'x'}), 1, 1).attribute, 0x87);
  // A control picture through the run code.
  EXPECT_EQ(At(Decoded({0x07, 0x1A, 0x00, 0x10}), 1, 1), (Cell{0x10, 0x07}));
  // 0x1C-0x1F count one byte and change nothing.
  EXPECT_EQ(At(Decoded({0x07, 0x1C, 0x1D, 0x1E, 0x1F, 'z'}), 1, 1), (Cell{'z', 0x07}));
  // The length ends inside a run's operands: the run is still drawn.
  {
    const TextScreen s = Decoded({0x07, 0x1A, 0x02, 'q', 'r'}, 0, 2);
    EXPECT_EQ(At(s, 3, 1), (Cell{'q', 0x07}));
    EXPECT_EQ(At(s, 4, 1), (Cell{'.', 0x07}));
  }
}

TEST(CrunchedScreen, WritesPastThePageAreDropped) {
  TextScreen screen;
  const std::vector<uint8_t> data = {0x07, 0x19, 0xFF, 0x19, 0xFF};
  ShowCrunchedScreen(screen, data, 2 * (kCellCount - 10), static_cast<int>(data.size()));
  EXPECT_EQ(screen.GetCell(kCellCount - 1), (Cell{' ', 0x07}));
}

}  // namespace
}  // namespace ansireel

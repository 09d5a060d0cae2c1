// Blocks: corners in any order, kept on the canvas; copy, fill and paste as
// the cells that change.
#include "corrections/block.h"

#include <gtest/gtest.h>

#include "corrections/reverse_video.h"

namespace ansireel {
namespace {

TEST(Block, CornersInAnyOrderGiveOneRectangleClippedToTheCanvas) {
  struct Case {
    int c1, r1, c2, r2;
    Block block;
  } const cases[] = {
      {3, 4, 10, 8, {3, 4, 10, 8}},   {10, 8, 3, 4, {3, 4, 10, 8}},       {10, 4, 3, 8, {3, 4, 10, 8}},
      {3, 8, 10, 4, {3, 4, 10, 8}},   {5, 5, 5, 5, {5, 5, 5, 5}},         {1, 1, 80, 23, {1, 1, 80, 23}},
      {0, 0, 81, 25, {1, 1, 80, 23}}, {70, 24, 90, 25, {70, 23, 80, 23}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Block::FromCorners(c.c1, c.r1, c.c2, c.r2), c.block) << c.c1 << "," << c.r1 << " " << c.c2 << "," << c.r2;
  }
}

TEST(Block, ACopyHoldsTheCellsRowByRow) {
  TextScreen screen;
  screen.PutCell(CellIndexOf(79, 22), 'a', 0x1E);
  screen.PutCell(CellIndexOf(80, 23), 'b', 0x47);
  const Clip clip = CopyBlock(screen, Block::FromCorners(80, 23, 79, 22));
  ASSERT_EQ(clip.columns, 2);
  ASSERT_EQ(clip.rows, 2);
  EXPECT_EQ(clip.cells, (std::vector<Cell>{{'a', 0x1E}, {' ', 0x07}, {' ', 0x07}, {'b', 0x47}}));
}

TEST(Block, AFillChangesOnlyTheCellsThatDifferAndNeverRow24) {
  TextScreen screen;
  screen.PutCell(CellIndexOf(2, 23), '#', 0x02);
  const CellChanges changes = FillBlock(screen, Block::FromCorners(1, 22, 3, 25), Cell{'#', 0x02});
  ASSERT_EQ(changes.size(), 5u);
  EXPECT_EQ(changes.front(), (CellChange{CellIndexOf(1, 22), Cell{' ', 0x07}, Cell{'#', 0x02}}));
  EXPECT_EQ(changes[3].index, CellIndexOf(1, 23));
  EXPECT_EQ(changes.back().index, CellIndexOf(3, 23));
}

TEST(Block, APasteIsClippedAtColumn80AndRow23) {
  TextScreen screen;
  Clip clip{3, 3, {}};
  for (int i = 0; i < 9; ++i) clip.cells.push_back(Cell{static_cast<uint8_t>('a' + i), 0x0F});
  const CellChanges changes = PasteClip(screen, clip, 79, 22);
  ASSERT_EQ(changes.size(), 4u);
  const int expected_index[] = {CellIndexOf(79, 22), CellIndexOf(80, 22), CellIndexOf(79, 23), CellIndexOf(80, 23)};
  const char expected_character[] = {'a', 'b', 'd', 'e'};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].index, expected_index[i]);
    EXPECT_EQ(changes[i].after, (Cell{static_cast<uint8_t>(expected_character[i]), 0x0F}));
  }
}

TEST(Block, APasteOverTheSameCellsChangesNothing) {
  TextScreen screen;
  screen.PutCell(CellIndexOf(4, 4), 'q', 0x30);
  const Block block = Block::FromCorners(1, 1, 10, 10);
  EXPECT_TRUE(PasteClip(screen, CopyBlock(screen, block), 1, 1).empty());
}

TEST(Block, ReverseVideoSwapsTheColoursAndInvertsCellsOfOneColour) {
  struct Case {
    uint8_t attribute, reversed;
  } const cases[] = {
      {0x07, 0x70},  // grey on black: black on grey
      {0x1E, 0x69},  // yellow on blue: bright blue on brown
      {0x9C, 0xC9},  // blinking bright red on blue: blinking bright blue on red
      {0x00, 0x77},  // black on black: grey on grey
      {0x4C, 0x3B},  // bright red on red: bright cyan on cyan
  };
  for (const Case& c : cases) EXPECT_EQ(ReversedAttribute(c.attribute), c.reversed) << int(c.attribute);
}

}  // namespace
}  // namespace ansireel

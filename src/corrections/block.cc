/*
 * Computes what block operations would do to the canvas and returns it as cell changes, without
 * altering the screen. Fill and paste pass each target cell through Change, which drops those that
 * already hold the wanted value, so an empty result means nothing differs.
 */
#include "corrections/block.h"

#include <algorithm>

namespace ansireel {

namespace {

void Change(CellChanges& changes, const TextScreen& screen, int column, int row, Cell cell) {
  const int index = CellIndexOf(column, row);
  const Cell now = screen.GetCell(index);
  if (now != cell) changes.push_back(CellChange{static_cast<uint16_t>(index), now, cell});
}

}  // namespace

Block Block::FromCorners(int column1, int row1, int column2, int row2) {
  // Clamping comes before sorting, so corners at columns 85 and 70 give a block from 70 to 80.
  column1 = std::clamp(column1, 1, kColumns);
  column2 = std::clamp(column2, 1, kColumns);
  row1 = std::clamp(row1, 1, kCanvasRows);
  row2 = std::clamp(row2, 1, kCanvasRows);
  return Block{std::min(column1, column2), std::min(row1, row2), std::max(column1, column2), std::max(row1, row2)};
}

Clip CopyBlock(const TextScreen& screen, const Block& block) {
  Clip clip{block.columns(), block.rows(), {}};
  clip.cells.reserve(static_cast<size_t>(clip.columns * clip.rows));
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      clip.cells.push_back(screen.GetCell(CellIndexOf(column, row)));
    }
  }
  return clip;
}

CellChanges FillBlock(const TextScreen& screen, const Block& block, Cell cell) {
  CellChanges changes;
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) Change(changes, screen, column, row, cell);
  }
  return changes;
}

CellChanges PasteClip(const TextScreen& screen, const Clip& clip, int column, int row) {
  CellChanges changes;
  for (int r = 0; r < clip.rows; ++r) {
    for (int c = 0; c < clip.columns; ++c) {
      // Cells off the canvas are skipped one by one while r and c still index the whole clip, so
      // the rest stay aligned: a clip 5 columns wide pasted at column 78 lands only its first 3.
      if (!OnCanvas(column + c, row + r)) continue;
      Change(changes, screen, column + c, row + r, clip.cells[static_cast<size_t>(r * clip.columns + c)]);
    }
  }
  return changes;
}

}  // namespace ansireel

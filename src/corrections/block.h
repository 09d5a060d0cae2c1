// Blocks of the canvas: a rectangle given by two corners in any order, the
// cells it holds, and what copying, erasing, filling and pasting do to the
// canvas, as cell changes. Nothing here writes: the caller records the
// changes through the art stream.
#pragma once

#include <vector>

#include "corrections/canvas_cells.h"

namespace ansireel {

// Columns left to right and rows top to bottom, 1-based and inclusive,
// always inside the canvas (columns 1 to 80, rows 1 to 23).
struct Block {
  int left = 1, top = 1, right = 1, bottom = 1;

  // The rectangle with these two corners, in any order, clipped to the
  // canvas.
  static Block FromCorners(int column1, int row1, int column2, int row2);
  int columns() const { return right - left + 1; }
  int rows() const { return bottom - top + 1; }
  friend bool operator==(const Block&, const Block&) = default;
};

// Cells copied out of a block, row by row.
struct Clip {
  int columns = 0;
  int rows = 0;
  std::vector<Cell> cells;
  bool empty() const { return cells.empty(); }
};

Clip CopyBlock(const TextScreen& screen, const Block& block);

// Every cell of the block becomes `cell`; only the cells that change.
CellChanges FillBlock(const TextScreen& screen, const Block& block, Cell cell);

// The clip with its top-left corner at (column, row), clipped at column 80
// and row 23; only the cells that change.
CellChanges PasteClip(const TextScreen& screen, const Clip& clip, int column, int row);

}  // namespace ansireel

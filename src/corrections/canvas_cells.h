// The canvas as the corrections see it: the cells of rows 1 to 23 of the
// text page, and a change of one cell, the old and the new character and
// attribute. Rows 24 and 25 are never part of it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/canvas.h"
#include "pc/text_screen.h"

namespace ansireel {

inline constexpr int kCanvasCells = kCanvasRows * kColumns;  // 1840

struct CellChange {
  uint16_t index = 0;  // cell index, 0 to 1839
  Cell before;
  Cell after;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};
// Changes in row order: ascending cell index, one change per cell.
using CellChanges = std::vector<CellChange>;

using CanvasCells = std::array<Cell, kCanvasCells>;

CanvasCells CanvasOf(const TextScreen& screen);

// The cells of `screen` that differ from `before`, in row order.
CellChanges Differences(const CanvasCells& before, const TextScreen& screen);

// True when the 1-based column and row lie on the canvas.
constexpr bool OnCanvas(int column, int row) {
  return column >= 1 && column <= kColumns && row >= 1 && row <= kCanvasRows;
}

}  // namespace ansireel

/*
 * Takes a snapshot of the canvas cells and later compares the screen with it, giving the changed
 * cells with their old and new values.
 */
#include "corrections/canvas_cells.h"

#include <cstring>

namespace ansireel {

// The raw memory copy and comparison below rely on this layout, without padding.
static_assert(sizeof(Cell) == 2 && sizeof(CanvasCells) == 2 * kCanvasCells, "cells as the page holds them");

CanvasCells CanvasOf(const TextScreen& screen) {
  CanvasCells cells;
  std::memcpy(cells.data(), screen.page().data(), sizeof cells);
  return cells;
}

CellChanges Differences(const CanvasCells& before, const TextScreen& screen) {
  CellChanges changes;
  // Most keys change nothing: one comparison of the whole canvas first.
  if (std::memcmp(before.data(), screen.page().data(), sizeof before) == 0) return changes;
  // Ascending order here gives CellChanges its promised row order.
  for (int i = 0; i < kCanvasCells; ++i) {
    const Cell now = screen.GetCell(i);
    if (now != before[i]) changes.push_back(CellChange{static_cast<uint16_t>(i), before[i], now});
  }
  return changes;
}

}  // namespace ansireel

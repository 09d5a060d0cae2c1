/*
 * Copies the canvas cells of a screen and later lists, in rising index order, the cells that
 * differ from such a copy, with old and new contents.
 */
#include "edit/canvas_cells.h"

namespace ansireel {

CanvasCells CanvasOf(const TextScreen& screen) {
  CanvasCells cells;
  for (int i = 0; i < kCanvasCells; ++i) cells[i] = screen.GetCell(i);
  return cells;
}

CellChanges Differences(const CanvasCells& before, const TextScreen& screen) {
  CellChanges changes;
  for (int i = 0; i < kCanvasCells; ++i) {
    const Cell now = screen.GetCell(i);
    if (now != before[i]) changes.push_back(CellChange{static_cast<uint16_t>(i), before[i], now});
  }
  return changes;
}

}  // namespace ansireel

/*
 * Finds the cells a fill would change by growing the region from a stack of cell indices, and
 * returns them as a list without writing to the screen.
 */
#include "corrections/flood_fill.h"

#include <array>
#include <vector>

namespace ansireel {

CellChanges FloodFill(const TextScreen& screen, int column, int row, Cell cell) {
  CellChanges changes;
  if (!OnCanvas(column, row)) return changes;
  const int start = CellIndexOf(column, row);
  const Cell region = screen.GetCell(start);
  if (region == cell) return changes;
  std::array<bool, kCanvasCells> reached{};
  std::vector<int> pending{start};
  reached[start] = true;
  while (!pending.empty()) {
    const int index = pending.back();
    pending.pop_back();
    const int c = index % kColumns;
    const int r = index / kColumns;
    const int neighbours[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
    for (const auto& [nc, nr] : neighbours) {
      // Tested on column and row, not on the index: right of index 79 would be index 80, the first
      // cell of the next row.
      if (nc < 0 || nc >= kColumns || nr < 0 || nr >= kCanvasRows) continue;
      const int next = nr * kColumns + nc;
      if (reached[next] || screen.GetCell(next) != region) continue;
      // Marked when pushed, not when popped, so a cell is stacked only once.
      reached[next] = true;
      pending.push_back(next);
    }
  }
  for (int i = 0; i < kCanvasCells; ++i) {
    if (reached[i]) changes.push_back(CellChange{static_cast<uint16_t>(i), region, cell});
  }
  return changes;
}

}  // namespace ansireel

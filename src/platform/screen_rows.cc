/*
 * RemoveRows and InsertRows share one scheme: Band checks and clamps the request, CopyRow moves
 * the surviving rows within the page itself, and BlankRows clears the rows left over. Rows and
 * columns count from 1, cell indexes from 0.
 */
#include "platform/screen_rows.h"

#include <algorithm>

namespace ansireel {

namespace {

void CopyRow(TextScreen& screen, int from, int to) {
  for (int column = 1; column <= kColumns; ++column) {
    const int source = CellIndexOf(column, from);
    const int target = CellIndexOf(column, to);
    const Cell cell = screen.GetCell(source);
    screen.PutCell(target, cell.character, cell.attribute);
    screen.PutExact(target, screen.GetExact(source));
  }
}

void BlankRows(TextScreen& screen, int first, int last, uint8_t attribute, CellRgb rgb) {
  BlankCells(screen, CellIndexOf(1, first), CellIndexOf(kColumns, last), attribute, rgb);
}

bool Band(int at, int last, int& count) {
  if (at < 1 || last > kRows || at > last || count < 1) return false;
  // With at 20, last 25 and count 10, count becomes 6: no row is copied and the whole band is
  // blanked.
  count = std::min(count, last - at + 1);
  return true;
}

}  // namespace

void RemoveRows(TextScreen& screen, int at, int last, int count, uint8_t attribute, CellRgb rgb) {
  if (!Band(at, last, count)) return;
  for (int row = at; row + count <= last; ++row) CopyRow(screen, row + count, row);
  BlankRows(screen, last - count + 1, last, attribute, rgb);
}

void InsertRows(TextScreen& screen, int at, int last, int count, uint8_t attribute, CellRgb rgb) {
  if (!Band(at, last, count)) return;
  // Runs from the bottom up, the reverse of RemoveRows, so that each row is copied before it is
  // overwritten.
  for (int row = last; row - count >= at; --row) CopyRow(screen, row - count, row);
  BlankRows(screen, at, at + count - 1, attribute, rgb);
}

void BlankCells(TextScreen& screen, int first, int last, uint8_t attribute, CellRgb rgb) {
  first = std::max(first, 0);
  last = std::min(last, kCellCount - 1);
  for (int i = first; i <= last; ++i) {
    screen.PutCell(i, ' ', attribute);
    screen.PutExact(i, rgb);
  }
}

}  // namespace ansireel

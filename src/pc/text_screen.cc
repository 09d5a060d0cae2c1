/*
 * Shifts and blanks rows in the page bytes and, once it exists, in the parallel plane of exact
 * colours. A cell is two bytes in page_ but one entry in exact_, so the same move has twice the
 * offset there. Blanks go through PutCell, which also resets their exact colours.
 */
#include "pc/text_screen.h"

#include <algorithm>

namespace ansireel {

void TextScreen::ScrollUp(uint8_t attribute) {
  std::copy(page_.begin() + 2 * kColumns, page_.end(), page_.begin());
  if (!exact_.empty()) std::copy(exact_.begin() + kColumns, exact_.end(), exact_.begin());
  for (int c = 1; c <= kColumns; ++c) PutCell(CellIndexOf(c, kRows), ' ', attribute);
}

void TextScreen::DeleteRows(int row, int count, uint8_t attribute) {
  if (row < 1 || row > kRows || count < 1) return;
  // Row 24 with count 5 is cut to 2: the copy then starts at the page's end and moves nothing, and
  // rows 24 and 25 are blanked.
  count = std::min(count, kRows - row + 1);
  const auto first = page_.begin() + 2 * CellIndexOf(1, row);
  std::copy(first + 2 * kColumns * count, page_.end(), first);
  if (!exact_.empty()) {
    const auto first_exact = exact_.begin() + CellIndexOf(1, row);
    std::copy(first_exact + kColumns * count, exact_.end(), first_exact);
  }
  for (int r = kRows - count + 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) PutCell(CellIndexOf(c, r), ' ', attribute);
  }
}

void TextScreen::ClearToEndOfRow(int from, uint8_t attribute) {
  if (from < 0 || from >= kCellCount) return;
  // One past the row's last cell: from 85 gives (1 + 1) * 80 = 160, so cells 85 to 159 are
  // blanked.
  const int row_end = (from / kColumns + 1) * kColumns;
  for (int i = from; i < row_end; ++i) PutCell(i, ' ', attribute);
}

std::string TextScreen::RowText(int row) const {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += static_cast<char>(GetCell(CellIndexOf(c, row)).character);
  return out;
}

}  // namespace ansireel

// Built-in screens decoded onto a page that was filled beforehand, so tests
// can read their cells back and see which cells they leave alone.
#pragma once

#include <string>

#include "screens/crunched.h"

namespace ansireel::testing {

// Every cell of the page before the screen is drawn: a character and an
// attribute that no screen uses together.
inline constexpr Cell kUntouched{0x00, 0xFF};

inline TextScreen Decoded(const CrunchedScreen& screen, int start_offset = 0) {
  TextScreen page;
  for (int i = 0; i < kCellCount; ++i) page.PutCell(i, kUntouched.character, kUntouched.attribute);
  ShowCrunchedScreen(page, screen, start_offset);
  return page;
}

inline Cell CellAt(const TextScreen& page, int column, int row) { return page.GetCell(CellIndexOf(column, row)); }

// `count` characters of a row from `column`, as raw codes.
inline std::string TextAt(const TextScreen& page, int column, int row, size_t count) {
  return page.RowText(row).substr(static_cast<size_t>(column - 1), count);
}

}  // namespace ansireel::testing

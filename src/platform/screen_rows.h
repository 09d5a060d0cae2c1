// Rows of the page moved within a band of it (a scroll region): rows taken
// out or put in, the rest of the band moving up or down, blanks filling the
// rows left over. Exact colours move with their cells.
#pragma once

#include "platform/text_screen.h"

namespace ansireel {

// Rows `at` to `at` + `count` - 1 go; rows below them up to `last` move up,
// and blanks in `attribute` (with `rgb`) fill the band's bottom.
void RemoveRows(TextScreen& screen, int at, int last, int count, uint8_t attribute, CellRgb rgb = {});
// `count` blank rows come in at `at`; rows below move down, and those pushed
// past `last` are lost.
void InsertRows(TextScreen& screen, int at, int last, int count, uint8_t attribute, CellRgb rgb = {});
// Cells `first` to `last` (indexes, inclusive) become blanks.
void BlankCells(TextScreen& screen, int first, int last, uint8_t attribute, CellRgb rgb = {});

}  // namespace ansireel

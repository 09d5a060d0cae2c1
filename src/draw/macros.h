// The macro keys: whole rows of one character, the copy of the row above,
// runs of 10, 20 or 30 selected characters, the centred row, and Insert.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// Alt-1, Alt-2, Alt-4, Alt-0, Alt--, Alt-= (scan 120, 121, 123, 129, 130, 131).
void RowMacro(Editor& ed, uint8_t scan_code);
// Shift-F1, Shift-F2, Shift-F3, Shift-F8 (84, 85, 86, 91).
void RepeatMacro(Editor& ed, uint8_t scan_code);
void InsertSelected(Editor& ed);  // Insert (82)

// `character` into all 80 cells of the cursor row in the current colours, on
// the screen and in the art file; leaves the column at 80.
void WriteWholeRow(Editor& ed, uint8_t character);
// Alt-2: the row above onto the cursor row, each cell in its own colours.
void CopyRowAbove(Editor& ed);
// Shift-F1 to Shift-F3: n selected characters from the cursor rightwards,
// when the run ends before column 79; the cursor goes one row down.
void RepeatSelected(Editor& ed, int n);
// Shift-F8: the selected character in columns 8 to 73 of the cursor row.
void CentredRow(Editor& ed);

}  // namespace ansireel

// The text companion NAME.TXT and scrolling mode: rows of 79 characters and
// CR LF, the rows that scrolled off the top first.
#pragma once

#include "core/editor.h"

namespace ansireel {

// The canvas rows still on the screen, at exit; closes the file.
void ExportText(Editor& ed);
// Row 1 as a line; then column 1 and SyncCursor.
void CaptureTopRow(Editor& ed);
// The screen and the art file's replay scroll up one row.
void ScrollScreenUp(Editor& ed);
// `character` into all 80 cells of the cursor row in the current colours, on
// the screen and in the art file; leaves the column at 80.
void WriteWholeRow(Editor& ed, uint8_t character);
// CaptureTopRow, scrollCount + 1, ScrollScreenUp: the scroll step shared by
// the keys that make a new bottom row.
void ScrollStep(Editor& ed);
// Shift-F10.
void ToggleScrollingMode(Editor& ed);

}  // namespace ansireel

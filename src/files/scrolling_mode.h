// Scrolling mode (Shift-F10), for pictures taller than the screen: a new
// row below row 23 scrolls the canvas up, the top row going into the text
// companion and the art file's replay scrolling with it.
#pragma once

#include "core/editor.h"

namespace ansireel {

// Row 1 as a line of the text companion; then column 1 and SyncCursor.
void CaptureTopRow(Editor& ed);
// The screen and the art file's replay scroll up one row.
void ScrollScreenUp(Editor& ed);
// CaptureTopRow, scrollCount + 1, ScrollScreenUp: the scroll step shared by
// the keys that make a new bottom row.
void ScrollStep(Editor& ed);
// Shift-F10.
void ToggleScrollingMode(Editor& ed);

}  // namespace ansireel

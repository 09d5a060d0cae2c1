// Draw mode: connected single and double lines with their corners and
// crossings, the trail of any other character, and the crosshair cursor.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

enum class LineSet { kSingle, kDouble };
void DrawLineStep(Editor& ed, uint8_t scan_code, LineSet set);  // ScrollLock on, line character selected
void DrawAnyDirection(Editor& ed, uint8_t scan_code);           // ScrollLock on, scan code above 58
void DrawCrosshair(Editor& ed);                                 // one pass of the draw-mode cursor

// The character a horizontal line step leaves in the cell under the cursor:
// a crossing where it meets a vertical, otherwise the set's horizontal.
uint8_t CrossJunction(uint8_t character_in_cell, LineSet set);

}  // namespace ansireel

// Draw mode: connected single and double lines with their corners and
// crossings, the trail of any other character, and the crosshair cursor.
#pragma once

#include <cstdint>

#include "core/editor.h"
#include "editor/features.h"

namespace ansireel {

// The character a horizontal line step leaves in the cell under the cursor:
// a crossing where it meets a vertical, otherwise the set's horizontal.
uint8_t CrossJunction(uint8_t character_in_cell, LineSet set);

}  // namespace ansireel

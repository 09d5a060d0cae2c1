// The cursor keys as every key loop moves the editor cursor with them.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// Moves the editor cursor one cell for a cursor key (the keypad's diagonals
// too), without bound; false for other codes.
bool MoveCursorKey(Editor& ed, uint8_t scan_code);

}  // namespace ansireel

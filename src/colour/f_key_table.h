// The F-key and cursor table that the main loop and the key loops of line
// drawing and the fonts share (ScrollLock off, codes 59-103; also 19 Alt-R).
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// Colour keys, cursor moves without bound, strip keys, then the clamp.
void FKeyAndCursorTable(Editor& ed, uint8_t scan_code);

}  // namespace ansireel

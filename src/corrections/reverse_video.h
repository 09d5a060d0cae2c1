// The block in reverse video, on the screen only: the attributes are swapped
// in the text page and put back exactly, never written to the art file.
#pragma once

#include "core/editor.h"
#include "corrections/block.h"

namespace ansireel {

// The cells of `block` in reverse video, instead of what was shown before.
void ShowReversed(Editor& ed, const Block& block);
// The clip's cells in reverse video with their top-left corner at (column,
// row), clipped to the canvas, instead of what was shown there: where a
// block being moved would land.
void ShowClipReversed(Editor& ed, const Clip& clip, int column, int row);
// Every reversed cell back as it was.
void TakeAwayReversed(Editor& ed);

// The reverse video of one attribute: foreground and background swapped,
// bright and blink kept; where both are one colour, each becomes its
// opposite, so the cell still stands out.
uint8_t ReversedAttribute(uint8_t attribute);

}  // namespace ansireel

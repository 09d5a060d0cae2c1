// Colour state and attribute keys: F-1 to F-8, Alt-R, the recolour key, and
// the pick-up of colours (and the character) from the canvas.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/editor.h"

namespace ansireel {

struct DecodedAttribute {
  int foreground = 7;  // ANSI order
  int background = 0;  // ANSI order
  bool bold = false;
};

// Attribute byte to colours in ANSI order and a bold flag; blink is dropped.
DecodedAttribute DecodeCellAttribute(uint8_t attribute);

// F-1, F-3, F-5 to F-8 and Alt-R (19, the swap without a commit); false for
// any other scan code.
bool ColourKey(Editor& ed, uint8_t scan_code);
void SwapColours(Editor& ed);
// The names from the colours, then the status line.
void RefreshColourNames(Editor& ed);
// Colours and mode from an attribute byte (blink dropped): Bold with
// `bold_text` for a bright foreground, else Normal with "Normal   ".
void TakeColoursOf(Editor& ed, uint8_t attribute, std::string_view bold_text);
// Tab: Bold mode, its colour form forced before the next cell drawn.
void BoldMode(Editor& ed);
// Shift-Tab.
void RecolourCell(Editor& ed);
// Held Ctrl: colours and mode from the cell under the cursor, recorded at
// once. The caller (the idle loop) forces the next colour form and takes the
// character when Left Shift is held too.
void PickUpColours(Editor& ed);

}  // namespace ansireel

// Colours beyond the sixteen, as scene files write them: the 256-colour
// table of later terminals, 24-bit values, and the nearest VGA colour that
// stands for each on the 16-colour page.
#pragma once

#include <cstdint>

#include "platform/ansi_parser.h"

namespace ansireel {

// Entry 0-255 of the 256-colour table as 0xRRGGBB: 0-15 are the sixteen
// (in ANSI order, 8-15 bright), 16-231 a 6 x 6 x 6 cube, 232-255 greys.
uint32_t Colour256(int index);

inline constexpr uint32_t PackRgb(int r, int g, int b) {
  return static_cast<uint32_t>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}

// The PC colour (0 to `count` - 1 of the VGA palette) nearest to `rgb`:
// count 16 for a foreground, 8 for a background that must not blink.
int NearestVgaColour(uint32_t rgb, int count = 16);

// An extended colour of an SGR sequence, `38;5;n`, `38;2;r;g;b` or their
// colon forms (`38:5:n`, `38:2::r:g:b`, `38:2:r:g:b`; 48 alike), whose 38 or
// 48 is argument `at`.
struct ExtendedColour {
  int arguments = 1;  // from `at` on, the 38 or 48 included
  bool known = false; // a colour was given ...
  uint32_t rgb = 0;   // ... this one
};
ExtendedColour ReadExtendedColour(const CsiSequence& seq, int at);

}  // namespace ansireel

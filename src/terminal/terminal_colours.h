// The SGR parameters that give a terminal a cell's colour, at the colour
// depth it has: the exact colour as 24-bit colour, the nearest of xterm's
// 256-colour cube and grey ramp, or the attribute's colour among the 16
// ANSI ones (whose shades each terminal chooses for itself).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/colour_order.h"
#include "terminal/colour_depth.h"

namespace ansireel {

// A colour to draw: a PC colour (0-15) or an exact 0xRRGGBB.
struct DrawColour {
  int pc = 0;
  uint32_t rgb = 0;
  bool exact = false;
  friend bool operator==(const DrawColour&, const DrawColour&) = default;
};

// The index 16 to 255 of xterm's palette nearest to 0xRRGGBB (the 16 below
// are the terminal's own choice, so never taken).
int Nearest256(uint32_t rgb);

// Appends the SGR parameters (no CSI, no 'm') for `colour` as foreground
// (`background` false) or background; a PC colour is `palette`'s where
// the depth can show it.
void AppendSgrColour(std::string& out, DrawColour colour, bool background, ColourDepth depth,
                     const std::array<Rgb, 16>& palette);

}  // namespace ansireel

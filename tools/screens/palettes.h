// The palette screens, built from their rules: every cell is a colour
// sample, so they are computed, never drawn by hand.
#pragma once

#include "screen_image.h"

namespace ansireel::screens_tool {

inline constexpr int kDitheredPalettes = 8;

ScreenImage AllColoursPalette();
ScreenImage SolidColoursPalette();
// 0 to 7: the foregrounds black, white, red, green, brown, cyan, blue,
// magenta, the order in which Alt-D steps through them.
ScreenImage DitheredPalette(int index);

}  // namespace ansireel::screens_tool

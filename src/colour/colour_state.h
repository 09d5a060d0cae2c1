// What the colour tools keep for the whole run: how the last palette was
// left, and the random fill's number source.
#pragma once

#include "colour/random_source.h"

namespace ansireel {

struct ColourState {
  bool paletteEscaped = false;
  bool palettePicked = false;
  RandomSource random;
};

}  // namespace ansireel

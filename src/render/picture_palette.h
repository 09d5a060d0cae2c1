// The sixteen colours a picture writer stores beside palette indexes, in
// PC colour order.
#pragma once

#include <algorithm>
#include <array>

#include "pc/colour_order.h"

namespace ansireel {

using PicturePalette = std::array<Rgb, 16>;

// The VGA text palette, the one every picture of the screen uses.
inline PicturePalette VgaPicturePalette() {
  PicturePalette palette{};
  std::copy(std::begin(kVgaPalette), std::end(kVgaPalette), palette.begin());
  return palette;
}

}  // namespace ansireel

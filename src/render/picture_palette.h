// The sixteen colours a picture writer stores beside palette indexes.
#pragma once

#include <array>
#include <cstdint>

namespace ansireel {

struct RgbColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

using PicturePalette = std::array<RgbColour, 16>;

}  // namespace ansireel

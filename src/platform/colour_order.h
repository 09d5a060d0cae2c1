// The two colour orders: ANSI order (the digit after 3 or 4 in a colour
// sequence) and PC order (attribute bits). The map swaps 1 with 4 and 3 with
// 6 and is its own inverse.
#pragma once

#include <cstdint>

namespace ansireel {

constexpr int ColourOrderMap(int colour) {
  switch (colour & 7) {
    case 1: return 4;
    case 4: return 1;
    case 3: return 6;
    case 6: return 3;
    default: return colour & 7;
  }
}

}  // namespace ansireel

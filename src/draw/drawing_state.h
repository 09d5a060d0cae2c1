// What half-block mode and line drawing keep between keys.
#pragma once

#include <cstdint>

namespace ansireel {

struct DrawingState {
  // Half-block mode.
  int16_t halfBlockPhase = 1;
  bool zigzag = false;

  // Line drawing.
  int16_t lineDirection = 0;
  bool lineDirectionSet = false;
};

}  // namespace ansireel

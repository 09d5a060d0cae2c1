// A PC attribute as the one ANSI colour sequence that sets it whole from
// any colours before: reset, bold for a bright foreground, blink, then the
// two colours in ANSI order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/colour_order.h"

namespace ansireel {

inline std::string AttributeSgr(uint8_t attribute) {
  std::string sgr = "\x1B[0";
  if (attribute & 0x08) sgr += ";1";
  if (attribute & 0x80) sgr += ";5";
  sgr += ";3" + std::to_string(ColourOrderMap(attribute & 7));
  sgr += ";4" + std::to_string(ColourOrderMap((attribute >> 4) & 7));
  return sgr + "m";
}

}  // namespace ansireel

// The colours a cell's attribute is drawn in: the low nibble the
// foreground, the high one the background. Bit 7 is blink (the background
// then has no bright half, and in the blink's hidden phase the character
// takes the background colour), or with iCE colours the background's bright
// bit, when nothing blinks. The terminal's frames and the pictures draw with
// it alike.
#pragma once

#include <cstdint>

#include "pc/text_screen.h"

namespace ansireel {

// PC colour order, 0 to 15.
struct CellColours {
  uint8_t foreground = 7;
  uint8_t background = 0;
};

constexpr CellColours ColoursOfAttribute(uint8_t attribute, bool blink_visible, bool ice_colours) {
  CellColours colours;
  colours.foreground = attribute & 0x0F;
  if (ice_colours) {
    colours.background = (attribute >> 4) & 0x0F;
  } else {
    colours.background = (attribute >> 4) & 0x07;
    if ((attribute & kBlinkBit) && !blink_visible) colours.foreground = colours.background;
  }
  return colours;
}

// clang-format off
static_assert(ColoursOfAttribute(0x9E, true,  false).foreground == 0x0E &&
              ColoursOfAttribute(0x9E, true,  false).background == 0x01);
static_assert(ColoursOfAttribute(0x9E, false, false).foreground == 0x01);
static_assert(ColoursOfAttribute(0x9E, false, true ).background == 0x09 &&
              ColoursOfAttribute(0x9E, false, true ).foreground == 0x0E);
// clang-format on

}  // namespace ansireel

// The attribute modes and the pen a character is recorded in.
#pragma once

#include <cstdint>

namespace ansireel {

// Attribute modes, as the art file and the display stream know them.
enum AttributeMode : int16_t {
  kModeNormal = 0,
  kModeBold = 1,
  kModeBlink = 5,
  kModeReverse = 7,
};
// Noted modes that match no mode and so force a colour form before the next
// character: the attribute keys and the fonts note 99, the Ctrl pick-up 255.
inline constexpr int16_t kForceColourForm = 99;
inline constexpr int16_t kForceColourFormPickUp = 255;

// What a character is recorded in: `mode` decides the art file's colour form,
// `displayMode` the display's colours in Normal and Bold (the editor passes
// emitMode and attributeMode), the colours are in ANSI order.
struct ArtPen {
  int16_t mode = kModeNormal;
  int16_t displayMode = kModeNormal;
  int16_t foreground = 7;
  int16_t background = 0;
};

}  // namespace ansireel

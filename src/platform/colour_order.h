// The colour table of the PC text screen: the two colour orders and the VGA
// palette. ANSI order is the digit after 3 or 4 in a colour sequence; PC
// order is that of the attribute bits. The map between them swaps 1 with 4
// and 3 with 6 and is its own inverse.
#pragma once

#include <cstdint>

namespace ansireel {

// clang-format off
// PC colour to ANSI colour, and (the map being its own inverse) back.
//                                    black blue green cyan red magenta brown white
inline constexpr int kAnsiOfPc[8] = {  0,    4,   2,    6,   1,  5,      3,    7};

struct Rgb {
  uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The VGA text palette by PC colour, 8 to 15 the bright ones.
inline constexpr Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
// clang-format on

// A colour (0-7, higher bits ignored) from one order into the other.
constexpr int ColourOrderMap(int colour) { return kAnsiOfPc[colour & 7]; }

static_assert(ColourOrderMap(ColourOrderMap(3)) == 3 && ColourOrderMap(1) == 4);

}  // namespace ansireel

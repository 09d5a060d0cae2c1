/*
 * Writes a colour as SGR parameters for the terminal's colour depth. For true colour and 256
 * colours AppendSgrColour first makes an RGB value of a PC colour through the palette, and
 * Nearest256 then searches the cube and the grey ramp; at sixteen colours the PC number alone
 * decides.
 */
#include "terminal/terminal_colours.h"

#include "pc/colour_order.h"

namespace ansireel {
namespace {

// The six levels of each channel in xterm's 6 x 6 x 6 cube.
constexpr int kCubeLevels[6] = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int Square(int n) { return n * n; }

// Squared, since distances are only compared; the largest, 3 * 255 * 255, is far below the
// starting 1 << 30.
int Distance(int r, int g, int b, int r2, int g2, int b2) { return Square(r - r2) + Square(g - g2) + Square(b - b2); }

uint32_t RgbOf(const Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

int Nearest256(uint32_t rgb) {
  const int r = static_cast<int>(rgb >> 16 & 0xFF);
  const int g = static_cast<int>(rgb >> 8 & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  int best = 16;
  int best_distance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    // The index counts blue fastest: 0xFF0000 is i = 180, colour 196.
    const int d = Distance(r, g, b, kCubeLevels[i / 36], kCubeLevels[i / 6 % 6], kCubeLevels[i % 6]);
    if (d < best_distance) {
      best = 16 + i;
      best_distance = d;
    }
  }
  for (int i = 0; i < 24; ++i) {
    const int grey = 8 + 10 * i;
    const int d = Distance(r, g, b, grey, grey, grey);
    // A tie keeps the cube's colour. 0x808080 is 147 from the cube's 0x87 grey but 0 from ramp
    // step 12, so it gives 244.
    if (d < best_distance) {
      best = 232 + i;
      best_distance = d;
    }
  }
  return best;
}

void AppendSgrColour(std::string& out, DrawColour colour, bool background, ColourDepth depth,
                     const std::array<Rgb, 16>& palette) {
  const int selector = background ? 48 : 38;
  switch (depth) {
    case ColourDepth::kTrue: {
      const uint32_t rgb = colour.exact ? colour.rgb : RgbOf(palette[colour.pc & 15]);
      AppendNumber(out, selector);
      out += ";2;";
      AppendNumber(out, static_cast<int>(rgb >> 16 & 0xFF));
      out += ';';
      AppendNumber(out, static_cast<int>(rgb >> 8 & 0xFF));
      out += ';';
      AppendNumber(out, static_cast<int>(rgb & 0xFF));
      return;
    }
    case ColourDepth::k256:
      AppendNumber(out, selector);
      out += ";5;";
      AppendNumber(out, Nearest256(colour.exact ? colour.rgb : RgbOf(palette[colour.pc & 15])));
      return;
    case ColourDepth::k16: {
      // The attribute holds the nearest of the sixteen to an exact colour.
      const int pc = colour.pc & 15;
      // PC colour 1 is blue where ANSI's 1 is red, hence the map.
      AppendNumber(out, (pc < 8 ? (background ? 40 : 30) : (background ? 100 : 90)) + ColourOrderMap(pc));
      return;
    }
  }
}

}  // namespace ansireel

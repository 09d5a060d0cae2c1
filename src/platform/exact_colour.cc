/*
 * Reads the extended colours of SGR sequences into 0xRRGGBB values and finds the VGA colour
 * closest to such a value. ReadExtendedColour tells the colon form from the semicolon form and
 * counts the arguments used, so that its caller can step over them; FromKind then reads the colour
 * itself.
 */
#include "platform/exact_colour.h"

#include <algorithm>

#include "platform/colour_order.h"

namespace ansireel {

namespace {

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int Channel(const CsiSequence& seq, int i) { return std::clamp(seq.Arg(i, 0), 0, 255); }

// `given` counts the arguments after the kind. Too few of them, an index above 255 or another kind
// leaves the colour unknown.
ExtendedColour FromKind(int kind, const CsiSequence& seq, int first, int given) {
  ExtendedColour colour;
  if (kind == 5 && given >= 1) {
    const int index = seq.Arg(first, 0);
    colour.known = index <= 255;
    if (colour.known) colour.rgb = Colour256(index);
  } else if (kind == 2 && given >= 3) {
    // Red, green and blue; in the colon form a colour space may come first
    // (38:2::r:g:b), and what follows blue is not the colour's.
    const int red = given >= 4 ? first + 1 : first;
    colour.known = true;
    colour.rgb = PackRgb(Channel(seq, red), Channel(seq, red + 1), Channel(seq, red + 2));
  }
  return colour;
}

}  // namespace

uint32_t Colour256(int index) {
  index = std::clamp(index, 0, 255);
  if (index < 16) {
    // The low three bits change from ANSI to PC order and bit 3 stays: index 9 gives 4 + 8 = 12,
    // bright red.
    const Rgb vga = kVgaPalette[ColourOrderMap(index & 7) + (index & 8)];
    return PackRgb(vga.r, vga.g, vga.b);
  }
  if (index < 232) {
    // Base-6 digits, red first: index 208 gives 192, digits 5, 2, 0, hence 0xFF8700.
    const int cube = index - 16;
    return PackRgb(kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]);
  }
  const int grey = 8 + 10 * (index - 232);
  return PackRgb(grey, grey, grey);
}

int NearestVgaColour(uint32_t rgb, int count) {
  const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 0;
  long best_distance = -1;
  for (int colour = 0; colour < count && colour < 16; ++colour) {
    const Rgb vga = kVgaPalette[colour];
    const long dr = r - vga.r, dg = g - vga.g, db = b - vga.b;
    const long distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower-numbered colour on a tie; -1 means nothing has been
    // measured yet.
    if (best_distance < 0 || distance < best_distance) {
      best = colour;
      best_distance = distance;
    }
  }
  return best;
}

ExtendedColour ReadExtendedColour(const CsiSequence& seq, int at) {
  const int kind = seq.Arg(at + 1, 0);
  if (seq.AfterColon(at + 1)) {
    // Colon form: the sub-arguments run to the next semicolon.
    int end = at + 1;
    while (end < seq.arg_count && seq.AfterColon(end)) ++end;
    // For 38:2::1:2:3 at argument 0, end is 6 and four are given, so red is read from argument 3,
    // past the colour space.
    ExtendedColour colour = FromKind(kind, seq, at + 2, end - at - 2);
    colour.arguments = end - at;
    return colour;
  }
  // Semicolon form: a missing argument counts as 0, as terminals read it.
  const int given = kind == 5 ? 1 : kind == 2 ? 3 : 0;
  ExtendedColour colour = FromKind(kind, seq, at + 2, given);
  // An unknown kind still uses up two arguments, itself and the 38 or 48.
  colour.arguments = 2 + given;
  return colour;
}

}  // namespace ansireel

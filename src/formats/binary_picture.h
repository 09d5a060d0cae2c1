// A picture read from one of the scene's binary formats (BIN, XBin, ADF,
// IDF, Tundra): cells of any width, with what the file brings beside them
// (its sixteen colours, its character shapes, exact colours per cell).
// Readers of those formats give this; they know nothing of screens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/exact_colour.h"
#include "platform/colour_order.h"
#include "platform/text_screen.h"

namespace ansireel {

// The most cells a reader makes (160 x 26,214 or 80 x 52,428): a header
// that claims more is refused before anything is allocated for it.
inline constexpr size_t kMostPictureCells = size_t{1} << 22;

// A font a picture brings: 8 dots wide, one byte a dot row (high bit
// leftmost), `glyph_count` glyphs of `height` rows.
struct PictureFont {
  int height = 16;
  int glyph_count = 256;
  std::vector<uint8_t> glyphs;  // glyph_count * height
  friend bool operator==(const PictureFont&, const PictureFont&) = default;
};

struct BinaryPicture {
  int columns = kColumns;
  int rows = 0;
  std::vector<Cell> cells;   // rows * columns, row-major
  std::vector<CellRgb> rgb;  // empty, or one a cell
  std::optional<std::array<Rgb, 16>> palette;
  std::optional<PictureFont> font;
  bool ice_colours = false;  // the blink bit is a bright background

  Cell At(int column0, int row0) const { return cells[static_cast<size_t>(row0) * columns + column0]; }
};

// A 6-bit VGA DAC level (0-63) as an 8-bit one, as the DAC's own output
// scales: 63 is 255, 42 is 0xAA, 21 is 0x55.
constexpr uint8_t DacLevel(uint8_t six_bits) {
  const uint8_t v = six_bits & 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
static_assert(DacLevel(63) == 0xFF && DacLevel(42) == 0xAA && DacLevel(21) == 0x55);

// Sixteen colours from 48 bytes of 6-bit RGB.
std::array<Rgb, 16> PaletteFromDac(std::string_view bytes48);

inline uint32_t RgbValue(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// The cells as the editor's sixteen colours take them: each attribute's
// colours in the picture's palette, and each exact colour, mapped to the
// nearest of the VGA palette (the background to the nearest of 8 unless
// the picture has iCE colours, whose bright backgrounds need the blink bit).
std::vector<Cell> CellsInVgaColours(const BinaryPicture& picture);

// The code of the first 256 glyphs whose shape is nearest to glyph 256 +
// `code` of a 512-character font: the same dots, or nearly (at most one
// dot in eight differs); '?' where none comes near.
uint8_t NearestLowerShape(const PictureFont& font, uint8_t code);

// Pairs of character and attribute, row-major, into cells of `columns`;
// an odd last byte is left out.
void AppendPairs(std::string_view pairs, std::vector<Cell>& cells);
// Whole rows of `columns` from `cells` (the last padded with blanks in
// black), at most kMostPictureCells.
void SetRows(BinaryPicture& picture, std::vector<Cell> cells);

}  // namespace ansireel

/*
 * Helpers that the picture readers and converters share. A reader collects cells with AppendPairs
 * or its own loop, then hands them to SetRows, which makes the cell count equal rows times
 * columns. The colour and shape functions reduce what a picture brings to the VGA palette and to a
 * 256-character font.
 */
#include "formats/binary_picture.h"

namespace ansireel {

std::array<Rgb, 16> PaletteFromDac(std::string_view bytes48) {
  std::array<Rgb, 16> palette{};
  for (size_t i = 0; i < 16 && 3 * i + 2 < bytes48.size(); ++i)
    palette[i] = Rgb{DacLevel(static_cast<uint8_t>(bytes48[3 * i])), DacLevel(static_cast<uint8_t>(bytes48[3 * i + 1])),
                     DacLevel(static_cast<uint8_t>(bytes48[3 * i + 2]))};
  return palette;
}

std::vector<Cell> CellsInVgaColours(const BinaryPicture& picture) {
  std::vector<Cell> cells = picture.cells;
  // Without a palette or exact colours the attributes already mean VGA colours.
  if (!picture.palette && picture.rgb.empty()) return cells;
  const int backgrounds = picture.ice_colours ? 16 : 8;
  int foreground_of[16], background_of[16];
  for (int i = 0; i < 16; ++i) {
    const uint32_t colour = RgbValue(picture.palette ? (*picture.palette)[i] : kVgaPalette[i]);
    foreground_of[i] = NearestVgaColour(colour);
    // Limited to 8 without iCE colours, since a background of 8 or more would set bit 7 and make
    // the cell blink.
    background_of[i] = NearestVgaColour(colour, backgrounds);
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    const uint8_t attribute = cells[i].attribute;
    int foreground = foreground_of[attribute & 0x0F];
    const int background_index = picture.ice_colours ? attribute >> 4 : (attribute >> 4) & 7;
    int background = background_of[background_index];
    const CellRgb exact = i < picture.rgb.size() ? picture.rgb[i] : CellRgb{};
    if (exact.foreground != kAttributeColour) foreground = NearestVgaColour(exact.foreground);
    if (exact.background != kAttributeColour) background = NearestVgaColour(exact.background, backgrounds);
    const uint8_t blink = picture.ice_colours ? 0 : attribute & kBlinkBit;
    cells[i].attribute = static_cast<uint8_t>(foreground | (background << 4) | blink);
  }
  return cells;
}

uint8_t NearestLowerShape(const PictureFont& font, uint8_t code) {
  const size_t height = static_cast<size_t>(font.height);
  if (font.glyph_count < 512 || font.glyphs.size() < 512 * height) return '?';
  const uint8_t* upper = &font.glyphs[(256 + code) * height];
  int best = '?';
  // With the strict test below, a height of 16 accepts at most 16 differing dots of 128. On a tie
  // the lowest code stays.
  int best_distance = static_cast<int>(height) + 1;  // one dot in eight of 8 x height
  for (int lower = 0; lower < 256; ++lower) {
    int distance = 0;
    for (size_t y = 0; y < height; ++y) distance += __builtin_popcount(upper[y] ^ font.glyphs[lower * height + y]);
    if (distance < best_distance) {
      best = lower;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

void AppendPairs(std::string_view pairs, std::vector<Cell>& cells) {
  for (size_t i = 0; i + 1 < pairs.size(); i += 2)
    cells.push_back(Cell{static_cast<uint8_t>(pairs[i]), static_cast<uint8_t>(pairs[i + 1])});
}

void SetRows(BinaryPicture& picture, std::vector<Cell> cells) {
  if (picture.columns <= 0) picture.columns = kColumns;
  const size_t columns = static_cast<size_t>(picture.columns);
  // Rounds up: 81 cells at 80 columns make 2 rows, the second padded with 79 blanks.
  size_t rows = (cells.size() + columns - 1) / columns;
  // Rounding up can pass the limit, so the part row is dropped then: 80 columns stop at 52,428
  // rows.
  if (rows * columns > kMostPictureCells) rows = kMostPictureCells / columns;
  cells.resize(rows * columns, Cell{' ', 0x00});
  picture.rows = static_cast<int>(rows);
  picture.cells = std::move(cells);
}

}  // namespace ansireel

#include "render/raster.h"

namespace ansireel {
namespace {

// VGA's line-graphics range: these codes carry their last dot column into
// the ninth, so box lines join across cells.
constexpr int kLineGraphicsFirst = 0xC0;
constexpr int kLineGraphicsLast = 0xDF;

}  // namespace

CellGrid CellGrid::FromScreen(const TextScreen& screen) {
  CellGrid grid;
  grid.rows = kRows;
  grid.cells.reserve(kCellCount);
  for (int i = 0; i < kCellCount; ++i) grid.cells.push_back(screen.GetCell(i));
  grid.rgb = screen.exact();
  return grid;
}

int CellWidth(const PsfFont& font, const RasterStyle& style) { return font.width + (style.nine_pixel_cells ? 1 : 0); }

void PaintCell(IndexedImage& image, int column0, int row0, Cell cell, const PsfFont& font, const RasterStyle& style) {
  PaintGlyph(image, column0, row0, GlyphOf(cell, font), ColoursOf(cell.attribute, style), font, style);
}

int GlyphOf(Cell cell, const PsfFont& font) {
  // A font of 512 characters (XBin's) takes the bright bit for its upper
  // half; the colour stays the attribute's, as ansilove draws it.
  const bool upper_half = font.glyph_count == 512 && (cell.attribute & kBrightBit);
  return cell.character + (upper_half ? 256 : 0);
}

void PaintGlyph(IndexedImage& image, int column0, int row0, int glyph, CellColours colours,
                const PsfFont& font, const RasterStyle& style) {
  const int cell_width = CellWidth(font, style);
  const int left = column0 * cell_width;
  const int top = row0 * font.height;
  const int character = glyph & 0xFF;
  const bool carry_last = character >= kLineGraphicsFirst && character <= kLineGraphicsLast;
  const bool known = glyph < font.glyph_count;
  const uint8_t fg = colours.foreground, bg = colours.background;
  for (int y = 0; y < font.height; ++y) {
    // The glyph's row in a local, the leftmost dot the highest bit.
    uint64_t bits = 0;
    if (known) {
      const uint8_t* row = &font.glyphs[(static_cast<size_t>(glyph) * font.height + y) * font.bytes_per_row];
      for (int b = 0; b < font.bytes_per_row; ++b) bits |= static_cast<uint64_t>(row[b]) << (56 - 8 * b);
    }
    uint8_t* out = &image.pixels[static_cast<size_t>(top + y) * image.width + left];
    for (int x = 0; x < font.width; ++x) out[x] = (bits >> (63 - x)) & 1 ? fg : bg;
    if (cell_width > font.width) out[font.width] = carry_last && ((bits >> (64 - font.width)) & 1) ? fg : bg;
  }
}

IndexedImage Rasterise(const CellGrid& grid, const PsfFont& font, const RasterStyle& style) {
  IndexedImage image(grid.columns * CellWidth(font, style), grid.rows * font.height);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column)
      PaintCell(image, column, row, grid.At(column, row), font, style);
  return image;
}

IndexedImage ScaleNearest(const IndexedImage& image, int factor) {
  if (factor <= 1) return image;
  IndexedImage scaled(image.width * factor, image.height * factor);
  for (int y = 0; y < scaled.height; ++y) {
    const uint8_t* source = &image.pixels[static_cast<size_t>(y / factor) * image.width];
    uint8_t* target = &scaled.pixels[static_cast<size_t>(y) * scaled.width];
    for (int x = 0; x < scaled.width; ++x) target[x] = source[x / factor];
  }
  return scaled;
}

}  // namespace ansireel

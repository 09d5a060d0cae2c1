/*
 * Draws text cells as pixels holding palette indexes. Rasterise sizes an image from the grid, font
 * and style and has PaintCell fill it cell by cell; PaintCell can also redraw a single cell of
 * that image later, as long as font and style give the same cell size. ScaleNearest enlarges a
 * finished picture into a new one. Nothing is kept between calls.
 */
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

CellColours ColoursOf(uint8_t attribute, const RasterStyle& style) {
  CellColours colours;
  colours.foreground = attribute & 0x0F;
  if (style.ice_colours) {
    colours.background = (attribute >> 4) & 0x0F;
  } else {
    // Attribute 0x9E gives foreground 14 on background 1; in the hidden blink phase both are 1, so
    // the glyph vanishes into its background.
    colours.background = (attribute >> 4) & 0x07;
    if ((attribute & kBlinkBit) && !style.blink_visible) colours.foreground = colours.background;
  }
  return colours;
}

int CellWidth(const PsfFont& font, const RasterStyle& style) { return font.width + (style.nine_pixel_cells ? 1 : 0); }

// Writes without bounds checks: the image must be sized as Rasterise sizes it, and the cell must
// lie inside that grid.
void PaintCell(IndexedImage& image, int column0, int row0, Cell cell, const PsfFont& font, const RasterStyle& style) {
  const int cell_width = CellWidth(font, style);
  const int left = column0 * cell_width;
  const int top = row0 * font.height;
  // A font of 512 characters (XBin's) takes the bright bit for its upper
  // half; the colour stays the attribute's, as ansilove draws it.
  const bool upper_half = font.glyph_count == 512 && (cell.attribute & kBrightBit);
  // A bright character 65 in a 512-glyph font is glyph 321.
  const int code = cell.character + (upper_half ? 256 : 0);
  const CellColours colours = ColoursOf(cell.attribute, style);
  // Tested on the character, not the glyph code, so line graphics from the upper half join as
  // well.
  const bool carry_last = cell.character >= kLineGraphicsFirst && cell.character <= kLineGraphicsLast;
  for (int y = 0; y < font.height; ++y) {
    uint8_t* row = &image.pixels[static_cast<size_t>(top + y) * image.width + left];
    for (int x = 0; x < font.width; ++x) row[x] = font.Pixel(code, x, y) ? colours.foreground : colours.background;
    if (cell_width > font.width)
      row[font.width] = carry_last && font.Pixel(code, font.width - 1, y) ? colours.foreground : colours.background;
  }
}

IndexedImage Rasterise(const CellGrid& grid, const PsfFont& font, const RasterStyle& style) {
  // The grid's own font and palette are not consulted here: the caller passes the font to use.
  IndexedImage image(grid.columns * CellWidth(font, style), grid.rows * font.height);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column)
      PaintCell(image, column, row, grid.At(column, row), font, style);
  return image;
}

IndexedImage ScaleNearest(const IndexedImage& image, int factor) {
  // Also keeps a factor of zero away from the divisions below.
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

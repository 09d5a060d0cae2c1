// Pages of character cells turned into pixels: each cell is its glyph from
// a PSF font in the cell's foreground over its background, as a VGA adapter
// in text mode draws it. Pixels are palette indexes 0-15 (PC colour order),
// so the picture writers can store them as indexed colour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pc/attribute_colours.h"
#include "pc/text_screen.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"

namespace ansireel {

// A picture of palette indexes, row-major.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  IndexedImage() = default;
  IndexedImage(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  friend bool operator==(const IndexedImage&, const IndexedImage&) = default;
};

// Cells of any number of rows: the screen page, a tall canvas, or a picture
// of a format that is wider than 80 columns.
struct CellGrid {
  int columns = kColumns;
  int rows = 0;
  std::vector<Cell> cells;  // rows * columns, row-major
  // Exact colours beside the attributes: empty, or one a cell.
  std::vector<CellRgb> rgb;
  // The sixteen colours the attributes stand for, where the picture brings
  // its own (the VGA palette otherwise).
  std::optional<PicturePalette> palette;
  // The character shapes, where the picture brings its own (the render's
  // font otherwise).
  std::shared_ptr<const PsfFont> font;

  Cell At(int column0, int row0) const { return cells[static_cast<size_t>(row0) * columns + column0]; }
  static CellGrid FromScreen(const TextScreen& screen);
};

struct RasterStyle {
  bool nine_pixel_cells = false;  // VGA's 9-dot cells
  bool ice_colours = false;       // bit 7 is a bright background, nothing blinks
  bool blink_visible = true;      // the phase blinking cells are drawn in
};

// Colours of a cell in the style's blink phase and colours.
inline CellColours ColoursOf(uint8_t attribute, const RasterStyle& style) {
  return ColoursOfAttribute(attribute, style.blink_visible, style.ice_colours);
}

// Pixel size of one cell.
int CellWidth(const PsfFont& font, const RasterStyle& style);
inline int CellHeight(const PsfFont& font) { return font.height; }

// The whole grid at one pixel per dot.
IndexedImage Rasterise(const CellGrid& grid, const PsfFont& font, const RasterStyle& style);

// Paints one cell (0-based column and row) into an image of the grid.
void PaintCell(IndexedImage& image, int column0, int row0, Cell cell, const PsfFont& font, const RasterStyle& style);
// The same for glyph `glyph` of the font (GlyphOf) in colours given as
// indexes (exact colours an animation holds).
void PaintGlyph(IndexedImage& image, int column0, int row0, int glyph, CellColours colours, const PsfFont& font,
                const RasterStyle& style);
// The font's glyph a cell shows: its character, or in a font of 512 (XBin's)
// the upper half's where the attribute is bright.
int GlyphOf(Cell cell, const PsfFont& font);

// Each pixel as a `factor` x `factor` block.
IndexedImage ScaleNearest(const IndexedImage& image, int factor);

}  // namespace ansireel

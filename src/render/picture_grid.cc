/*
 * Copies a decoded picture's fields into the structures the renderer reads.
 */
#include "render/picture_grid.h"

namespace ansireel {

PsfFont PsfFontOf(const PictureFont& font) {
  PsfFont psf;
  psf.width = 8;
  psf.height = font.height;
  psf.glyph_count = font.glyph_count;
  psf.bytes_per_row = 1;
  psf.glyphs = font.glyphs;
  // Short glyph data is padded with zeros, so any code below glyph_count indexes inside the
  // vector.
  psf.glyphs.resize(static_cast<size_t>(font.glyph_count) * font.height, 0);
  return psf;
}

CellGrid GridOf(const BinaryPicture& picture) {
  CellGrid grid;
  grid.columns = picture.columns;
  grid.rows = picture.rows;
  grid.cells = picture.cells;
  grid.rgb = picture.rgb;
  grid.palette = picture.palette;
  // Without a picture font, grid.font is not set here.
  if (picture.font) grid.font = std::make_shared<const PsfFont>(PsfFontOf(*picture.font));
  return grid;
}

}  // namespace ansireel

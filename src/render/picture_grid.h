// A binary format's picture as the renderer takes it: its cells as a grid
// of its own width, its font as a PSF font, its colours as a palette.
#pragma once

#include <memory>

#include "formats/binary_picture.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"
#include "render/raster.h"

namespace ansireel {

PsfFont PsfFontOf(const PictureFont& font);
// The grid with the picture's palette, font and exact colours beside it.
CellGrid GridOf(const BinaryPicture& picture);
// The palette the picture's attributes stand for.
inline PicturePalette PaletteOf(const BinaryPicture& picture) {
  return picture.palette ? *picture.palette : VgaPicturePalette();
}

}  // namespace ansireel

// A cell grid's picture written straight into a PNG a pixel row at a time:
// the glyphs are painted and packed as each row is made, so memory stays a
// band's worth whatever the picture's height and font.
//
// The colours: sixteen palette indexes (4-bit) when no cell has exact
// colours, as every picture of the editor's own files; with exact colours,
// a palette of the colours the picture uses (4 or 8 bits) while there are
// at most 256, RGB beyond.
#pragma once

#include "render/byte_sink.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"
#include "render/raster.h"

namespace ansireel {

// `font` and `palette` stand where the grid brings none of its own; each
// dot becomes a `scale` x `scale` block. Rows past kMostPngRows dots are
// left out (see PngDotRowsKept).
void WriteGridPng(const CellGrid& grid, const PsfFont& font, const RasterStyle& style, const PicturePalette& palette,
                  int scale, const ByteSink& sink);

// The cell rows of a picture that fit in a PNG at this cell height and scale.
int PngCellRowsKept(int cell_height, int scale);

}  // namespace ansireel

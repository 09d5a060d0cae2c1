// PNG pictures of palette-index images: 4-bit indexed colour with the
// sixteen-colour palette, unfiltered and deflated.
#pragma once

#include <string>

#include "render/picture_palette.h"
#include "render/raster.h"

namespace ansireel {

// The PNG file's bytes, empty if libpng failed (out of memory). Indexes
// above 15 are stored as 15.
// Each dot becomes a `scale` x `scale` block as the rows are written, so a
// scaled picture is never held whole.
std::string EncodePng(const IndexedImage& image, const PicturePalette& palette, int scale = 1);

}  // namespace ansireel

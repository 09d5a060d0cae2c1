// PNG pictures of palette-index images: 4-bit indexed colour with the
// sixteen-colour palette, unfiltered and deflated. (A replay's picture is
// written straight from its cells: picture_png.h.)
#pragma once

#include <string>

#include "render/byte_sink.h"
#include "render/picture_palette.h"
#include "render/raster.h"

namespace ansireel {

// The PNG file's bytes, empty for an empty image. Indexes above 15 are
// stored as 15. Each dot becomes a `scale` x `scale` block as the rows are
// written, so a scaled picture is never held whole.
std::string EncodePng(const IndexedImage& image, const PicturePalette& palette, int scale = 1);

}  // namespace ansireel

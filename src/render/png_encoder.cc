/*
 * Packs two 4-bit pixels into each byte, stretching the source both ways by the scale as it walks
 * it.
 */
#include "render/png_encoder.h"

#include <algorithm>

#include "render/png_writer.h"

namespace ansireel {

std::string EncodePng(const IndexedImage& image, const PicturePalette& palette, int scale) {
  scale = std::max(scale, 1);
  // The product is taken in long long so that it cannot overflow before the comparison.
  if (image.width <= 0 || image.height <= 0 || static_cast<long long>(image.height) * scale > kMostPngRows) return {};
  std::string out;
  PngFormat format;
  format.width = image.width * scale;
  format.height = image.height * scale;
  format.palette.assign(palette.begin(), palette.end());
  PngWriter png(StringSink(out), format);
  const int width = format.width;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* source = &image.pixels[static_cast<size_t>(y) * image.width];
    for (int s = 0; s < scale; ++s) {
      uint8_t* row = png.Row();
      // `step` counts the repeats of source pixel `sx`: at scale 3 the pixels 5, 9 become 0x55,
      // 0x59, 0x99.
      for (int x = 0, sx = 0, step = 0; x < width; x += 2) {
        const uint8_t a = std::min<uint8_t>(source[sx], 15);
        if (++step == scale) step = 0, ++sx;
        // With an odd width the last low nibble stays zero, as Row requires.
        uint8_t b = 0;
        if (x + 1 < width) {
          b = std::min<uint8_t>(source[sx], 15);
          if (++step == scale) step = 0, ++sx;
        }
        row[x / 2] = static_cast<uint8_t>(a << 4 | b);
      }
      png.Put();
    }
  }
  png.Finish();
  return out;
}

}  // namespace ansireel

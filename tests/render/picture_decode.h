// Pictures read back in the tests: PNG through libpng, GIF through giflib
// with its frames composited as a viewer shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/picture_palette.h"
#include "render/raster.h"

namespace ansireel::testing {

struct DecodedPng {
  bool ok = false;
  int bit_depth = 0;
  int colour_type = 0;
  PicturePalette palette{};
  IndexedImage image;  // palette indexes
};
DecodedPng DecodePng(const std::string& bytes);

// A picture as 0xRRGGBB pixels, row-major.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Any PNG (a browser's screenshot too) in RGB.
std::optional<RgbPicture> DecodePngRgb(const std::string& bytes);

// RGB triples of an indexed picture, for comparing pictures whose palettes
// may be ordered differently.
std::vector<uint32_t> ToRgb(const IndexedImage& image, const PicturePalette& palette);

struct DecodedGif {
  bool ok = false;
  int width = 0, height = 0;
  bool loops = false;
  std::string comment;
  std::vector<int> delays_cs;
  std::vector<IndexedImage> screens;  // after each frame, composited
  PicturePalette palette{};
  // Each frame's colours as 0xRRGGBB, its own map where it has one.
  std::vector<std::vector<uint32_t>> frame_colours;
};
DecodedGif DecodeGif(const std::string& bytes);

}  // namespace ansireel::testing

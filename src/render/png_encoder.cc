#include "render/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace ansireel {
namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp. Writing into memory can only fail on
// allocation; the handlers only keep libpng from printing.
void Warning(png_structp, png_const_charp) {}

// Row y of the picture scaled by `scale`, two dots a byte.
void PackRow(const IndexedImage& image, int scale, int y, png_bytep row) {
  const uint8_t* source = &image.pixels[static_cast<size_t>(y / scale) * image.width];
  const int width = image.width * scale;
  auto dot = [&](int x) -> uint8_t { return x < width ? std::min<uint8_t>(source[x / scale], 15) : 0; };
  for (int x = 0; x < width; x += 2) row[x / 2] = static_cast<png_byte>(dot(x) << 4 | dot(x + 1));
}

// Everything between setjmp and its longjmp lives in plain variables here,
// so that nothing needs a destructor when libpng jumps back.
bool Write(std::string& out, png_bytep row, const IndexedImage& image, int scale, const PicturePalette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, Warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width * scale), static_cast<png_uint_32>(image.height * scale),
               4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (size_t i = 0; i < palette.size(); ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  png_set_PLTE(png, info, colours, 16);
  // Flat colour in indexed pictures compresses best unfiltered.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Level 6 with zlib's largest memory: within 1% of level 9's size on
  // text-mode pictures, in a third of the time.
  png_set_compression_level(png, 6);
  png_set_compression_mem_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < image.height * scale; ++y) {
    PackRow(image, scale, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodePng(const IndexedImage& image, const PicturePalette& palette, int scale) {
  scale = std::max(scale, 1);
  std::string out;
  std::vector<png_byte> row(static_cast<size_t>(image.width * scale + 1) / 2);
  if (!Write(out, row.data(), image, scale, palette)) return {};
  return out;
}

}  // namespace ansireel

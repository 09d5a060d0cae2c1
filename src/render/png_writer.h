// A PNG file written row by row as its rows are made: the chunks by hand
// (IHDR, PLTE, IDAT, IEND), the pixels deflated band by band. Rows are
// unfiltered: flat colour in indexed pictures compresses best that way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/colour_order.h"
#include "render/byte_sink.h"
#include "render/zlib_bands.h"

namespace ansireel {

// How the pixels are stored: indexes into `palette` at 4 or 8 bits, or
// 8-bit RGB.
struct PngFormat {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 4;  // 4 or 8 with a palette; 24 for RGB
  std::vector<Rgb> palette;
  // libdeflate's level: 6 is as small as zlib's 6 on text-mode pictures
  // in a third of the time; scaled pictures, whose runs are longer, need 7.
  int deflate_level = 6;

  size_t RowBytes() const { return (static_cast<size_t>(width) * bits_per_pixel + 7) / 8; }
};

// The tallest picture written: libpng's own limit for the pictures it
// reads, so that every viewer built on it opens ours.
inline constexpr int kMostPngRows = 1000000;

class PngWriter {
 public:
  PngWriter(ByteSink sink, const PngFormat& format);
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Where the next row's RowBytes() go; Put() adds it. The row's bytes
  // past the picture's last pixel must be zero.
  uint8_t* Row();
  void Put();
  // The rows so far are the picture's (fewer than the header says is an
  // error the caller must not make).
  void Finish();

 private:
  void Chunk(const char* type, std::string_view data);
  void FlushData(bool all);

  ByteSink sink_;
  PngFormat format_;
  std::string data_;  // compressed bytes not yet in an IDAT chunk
  ZlibBands zlib_;
  uint8_t* row_ = nullptr;
};

}  // namespace ansireel

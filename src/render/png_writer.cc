/*
 * Wraps deflated pixel rows in PNG chunks for a sink. The constructor sends the signature, IHDR
 * and, for indexed pictures, PLTE; rows then pass through Row and Put into ZlibBands, whose output
 * gathers in data_ until it fills an IDAT chunk. Finish comes last, after every row.
 */
#include "render/png_writer.h"

#include <libdeflate.h>

#include <algorithm>
#include <stdexcept>

namespace ansireel {
namespace {

// IDAT chunks of at most this much data each.
constexpr size_t kIdatBytes = 256 * 1024;

// Raw rows deflated at a time: a small picture is one band, no larger
// than itself.
constexpr size_t kPngBandBytes = 2u << 20;

void BigEndian32(std::string& out, uint32_t value) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>(value >> 16);
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value);
}

}  // namespace

PngWriter::PngWriter(ByteSink sink, const PngFormat& format)
    : sink_(std::move(sink)),
      format_(format),
      zlib_([this](std::string_view bytes) {
        // The callback holds `this`, so the writer must stay where it was built.
        data_.append(bytes);
        FlushData(false);
      }, format.deflate_level, std::min<size_t>(kPngBandBytes, (format.RowBytes() + 1) * std::max(format.height, 1))) {
  if (format.width <= 0 || format.height <= 0 || format.height > kMostPngRows)
    throw std::invalid_argument("PNG size out of range");
  sink_(std::string_view("\x89PNG\r\n\x1A\n", 8));
  std::string header;
  BigEndian32(header, static_cast<uint32_t>(format.width));
  BigEndian32(header, static_cast<uint32_t>(format.height));
  const bool rgb = format.bits_per_pixel == 24;
  // PNG counts bits per sample, so 24-bit RGB has depth 8.
  header += static_cast<char>(rgb ? 8 : format.bits_per_pixel);  // bit depth
  header += static_cast<char>(rgb ? 2 : 3);                       // colour type
  header.append(3, '\0');  // deflate, adaptive filters, no interlace
  Chunk("IHDR", header);
  if (!rgb) {
    std::string colours;
    for (const Rgb& c : format.palette) {
      colours += static_cast<char>(c.r);
      colours += static_cast<char>(c.g);
      colours += static_cast<char>(c.b);
    }
    Chunk("PLTE", colours);
  }
}

void PngWriter::Chunk(const char* type, std::string_view data) {
  std::string chunk;
  chunk.reserve(data.size() + 12);
  BigEndian32(chunk, static_cast<uint32_t>(data.size()));
  chunk.append(type, 4);
  chunk.append(data);
  // The checksum covers type and data but not the 4 length bytes.
  BigEndian32(chunk, libdeflate_crc32(0, chunk.data() + 4, chunk.size() - 4));
  sink_(chunk);
}

void PngWriter::FlushData(bool all) {
  size_t at = 0;
  // With 600 KiB waiting, two full chunks go out and 88 KiB stay until more arrives or `all` is
  // set.
  while (data_.size() - at >= kIdatBytes || (all && at < data_.size())) {
    const size_t n = std::min(kIdatBytes, data_.size() - at);
    Chunk("IDAT", std::string_view(data_).substr(at, n));
    at += n;
  }
  data_.erase(0, at);
}

uint8_t* PngWriter::Row() {
  const size_t bytes = format_.RowBytes();
  // One byte more than the pixels, for the filter type; Put commits the same count.
  row_ = zlib_.Reserve(bytes + 1);
  row_[0] = 0;  // filter: none
  return row_ + 1;
}

void PngWriter::Put() { zlib_.Commit(format_.RowBytes() + 1); }

void PngWriter::Finish() {
  // This must precede the flush, since it can still add compressed bytes to data_.
  zlib_.Finish();
  FlushData(true);
  Chunk("IEND", {});
}

}  // namespace ansireel

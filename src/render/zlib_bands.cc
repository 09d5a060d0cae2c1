#include "render/zlib_bands.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <new>

namespace ansireel {

bool OpenDeflateEnd(std::string& deflate) {
  // zlib's inflate stops at each block boundary with Z_BLOCK and says how
  // many bits of the last byte it took are still unread: the next block's
  // header starts there. The last block's header is the one to open.
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) throw std::bad_alloc();
  auto* data = reinterpret_cast<unsigned char*>(deflate.data());
  stream.next_in = data;
  stream.avail_in = static_cast<uInt>(deflate.size());
  unsigned char scratch[1 << 15];
  size_t header_byte = 0;
  unsigned header_mask = 1;
  int unused_bits = -1;
  for (;;) {
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    const int result = inflate(&stream, Z_BLOCK);
    if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) break;
    if (stream.data_type & 128) {
      const int unused = stream.data_type & 7;
      if (stream.data_type & 64) {
        unused_bits = unused;
        break;
      }
      const size_t taken = static_cast<size_t>(stream.next_in - data);
      if (unused != 0) {
        header_byte = taken - 1;
        header_mask = 0x100u >> unused;
      } else {
        header_byte = taken;
        header_mask = 1;
      }
    }
    if (result == Z_STREAM_END || (result == Z_BUF_ERROR && stream.avail_in == 0)) break;
  }
  const size_t taken = static_cast<size_t>(stream.next_in - data);
  inflateEnd(&stream);
  if (unused_bits < 0 || header_byte >= deflate.size()) return false;
  data[header_byte] &= static_cast<unsigned char>(~header_mask);
  deflate.resize(taken);
  // An empty stored block: its three header bits (all zero) fit in the
  // last byte's zero padding when three are left, else take a byte more.
  if (unused_bits < 3) deflate += '\0';
  deflate.append("\x00\x00\xFF\xFF", 4);
  return true;
}

ZlibBands::ZlibBands(ByteSink sink, int level, size_t band_bytes)
    : sink_(std::move(sink)), compressor_(libdeflate_alloc_compressor(level)), band_bytes_(band_bytes) {
  if (!compressor_) throw std::bad_alloc();
  band_.resize(band_bytes_);
}

ZlibBands::~ZlibBands() { libdeflate_free_compressor(compressor_); }

void ZlibBands::Append(std::string_view bytes) {
  // A full band is deflated only once more bytes come: the last band is
  // the one Finish ends the stream with.
  while (!bytes.empty()) {
    if (used_ == band_bytes_) Deflate(false);
    const size_t n = std::min(band_bytes_ - used_, bytes.size());
    std::memcpy(band_.data() + used_, bytes.data(), n);
    used_ += n;
    bytes.remove_prefix(n);
  }
}

uint8_t* ZlibBands::Reserve(size_t count) {
  if (count > band_bytes_) band_.resize(band_bytes_ = count);
  if (band_bytes_ - used_ < count) Deflate(false);
  return reinterpret_cast<uint8_t*>(band_.data() + used_);
}

void ZlibBands::Commit(size_t count) { used_ += count; }

void ZlibBands::Deflate(bool last) {
  if (used_ == 0 && !last) return;
  adler_ = libdeflate_adler32(adler_, band_.data(), used_);
  packed_.resize(libdeflate_deflate_compress_bound(compressor_, used_) + 8);
  const size_t size = libdeflate_deflate_compress(compressor_, band_.data(), used_, packed_.data(), packed_.size());
  if (size == 0) throw std::bad_alloc();  // the bound always fits
  packed_.resize(size);
  if (!last && !OpenDeflateEnd(packed_)) throw std::bad_alloc();
  if (!started_) {
    // CMF: deflate with a 32 KiB window; FLG: default level, check bits.
    sink_(std::string_view("\x78\x9C", 2));
    started_ = true;
  }
  sink_(packed_);
  used_ = 0;
}

void ZlibBands::Finish() {
  Deflate(true);
  const char check[4] = {static_cast<char>(adler_ >> 24), static_cast<char>(adler_ >> 16),
                         static_cast<char>(adler_ >> 8), static_cast<char>(adler_)};
  sink_(std::string_view(check, 4));
}

}  // namespace ansireel

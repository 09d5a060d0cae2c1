/*
 * Builds console font files in memory: a header, then glyph rows filled from FixtureRow, so a test
 * can work out any stored byte from glyph, row and byte number. Sizes are written as given,
 * without a check, which lets callers make headers that contradict their data. Gzip packs such a
 * file, or any other bytes, in memory.
 */
#include "render/psf_fixtures.h"

#include <zlib.h>

namespace ansireel::testing {
namespace {

void Le32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void Glyphs(std::string& out, int count, int height, int bytes_per_row) {
  for (int code = 0; code < count; ++code)
    for (int y = 0; y < height; ++y)
      for (int b = 0; b < bytes_per_row; ++b) out += static_cast<char>(FixtureRow(code, y, b));
}

}  // namespace

std::string Psf1Font(int height, bool has_512) {
  std::string out = {'\x36', '\x04', static_cast<char>(has_512 ? 1 : 0), static_cast<char>(height)};
  Glyphs(out, has_512 ? 512 : 256, height, 1);
  return out;
}

std::string Psf2Header(uint32_t width, uint32_t height, uint32_t count, uint32_t header_size) {
  std::string out = "\x72\xB5\x4A\x86";
  const uint32_t row_bytes = (width + 7) / 8;
  Le32(out, 0);
  Le32(out, header_size);
  Le32(out, 0);
  Le32(out, count);
  Le32(out, height * row_bytes);
  Le32(out, height);
  Le32(out, width);
  return out;
}

std::string Psf2Font(uint32_t width, uint32_t height, uint32_t count, uint32_t header_size) {
  std::string out = Psf2Header(width, height, count, header_size);
  const uint32_t row_bytes = (width + 7) / 8;
  // Glyphs start at header_size, with zeros filling the gap. A size under 32 is still declared,
  // but the 32 header bytes stay whole.
  out.resize(header_size < 32 ? 32 : header_size, '\0');
  Glyphs(out, static_cast<int>(count), static_cast<int>(height), static_cast<int>(row_bytes));
  return out;
}

std::string Gzip(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace ansireel::testing

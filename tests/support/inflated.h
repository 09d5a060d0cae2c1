// A zlib stream inflated whole, for the tests and benchmarks that look inside
// what the program compressed (a PNG's pixel data, a page's records).
#pragma once

#include <zlib.h>

#include <optional>
#include <string>

namespace ansireel::testing {

// Nullopt unless `zlib` is one whole, sound zlib stream.
inline std::optional<std::string> Inflated(const std::string& zlib) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlib.data()));
  stream.avail_in = static_cast<uInt>(zlib.size());
  std::string out;
  char buffer[1 << 16];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

}  // namespace ansireel::testing

// A zlib stream made band by band: the bytes are gathered into bands of a
// fixed size, each band is deflated whole by libdeflate (several times
// zlib's speed, as small), and the bands are joined into one stream as
// they are made, so that memory stays a band's worth whatever the length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/byte_sink.h"

struct libdeflate_compressor;

namespace ansireel {

class ZlibBands {
 public:
  // The compressed stream goes to `sink` in pieces as bands fill.
  explicit ZlibBands(ByteSink sink, int level = 6, size_t band_bytes = 2u << 20);
  ~ZlibBands();
  ZlibBands(const ZlibBands&) = delete;
  ZlibBands& operator=(const ZlibBands&) = delete;

  void Append(std::string_view bytes);
  // Where the next bytes can be written in place, `count` of them at most;
  // Commit says how many were.
  uint8_t* Reserve(size_t count);
  void Commit(size_t count);
  // The last band and the checksum.
  void Finish();

 private:
  void Deflate(bool last);

  ByteSink sink_;
  libdeflate_compressor* compressor_;
  size_t band_bytes_;
  std::string band_;  // raw bytes waiting, band_bytes_ at most
  size_t used_ = 0;
  std::string packed_;
  uint32_t adler_ = 1;
  bool started_ = false;
};

// Deflate data whose last block no longer ends the stream: its final bit
// cleared and an empty stored block after it, so that the deflate data of
// the next band can follow on a byte boundary. False if `deflate` is not
// whole deflate data.
bool OpenDeflateEnd(std::string& deflate);

}  // namespace ansireel

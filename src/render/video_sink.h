// Where a muxer writes a video: bytes at any place (MP4 and WebM go back to
// fill in sizes), read back (MP4's index moved to the front, so that
// players and sites start before the end). An AVIOContext over it, and the
// hooks through which the muxer opens the same bytes again to read them.
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace ansireel {

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The bytes written or read, or a negative AVERROR.
  virtual int WriteAt(int64_t at, const uint8_t* bytes, int size) = 0;
  virtual int ReadAt(int64_t at, uint8_t* bytes, int size) = 0;
  virtual int64_t Size() const = 0;
};

// A video in memory.
class MemoryFile : public VideoSink {
 public:
  int WriteAt(int64_t at, const uint8_t* bytes, int size) override;
  int ReadAt(int64_t at, uint8_t* bytes, int size) override;
  int64_t Size() const override { return static_cast<int64_t>(bytes.size()); }
  std::string bytes;
};

// A cursor over the sink, for writing or reading; null when memory ran out.
AVIOContext* OpenCursor(VideoSink& sink, bool reading);
// Flushes a writing cursor, frees it and sets `io` null.
void CloseCursor(AVIOContext*& io);

// AVFormatContext::io_open and io_close2 for a context whose `opaque` is
// its VideoSink.
int OpenAgain(AVFormatContext* format, AVIOContext** io, const char* url, int flags, AVDictionary** options);
int CloseAgain(AVFormatContext* format, AVIOContext* io);

}  // namespace ansireel

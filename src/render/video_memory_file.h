// A file a muxer makes in memory: an AVIOContext that writes and seeks in
// a string (MP4 and WebM go back to fill in sizes), and the hooks through
// which the muxer opens the same bytes again to read them back (MP4's index
// moved to the front, so that players and sites can start before the end).
#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
}

namespace ansireel {

struct MemoryFile {
  std::string bytes;
};

// A cursor over the file, for writing or reading; null when memory ran out.
AVIOContext* OpenCursor(MemoryFile& file, bool reading);
// Flushes a writing cursor, frees it and sets `io` null.
void CloseCursor(AVIOContext*& io);

// AVFormatContext::io_open and io_close2 for a context whose `opaque` is
// its MemoryFile.
int OpenAgain(AVFormatContext* format, AVIOContext** io, const char* url, int flags, AVDictionary** options);
int CloseAgain(AVFormatContext* format, AVIOContext* io);

}  // namespace ansireel

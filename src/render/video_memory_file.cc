/*
 * Lets FFmpeg read and write a std::string as though it were a seekable file. Each AVIOContext
 * owns a cursor with its own position, while all cursors of one MemoryFile share its bytes, so the
 * file has to outlive them. A context made by OpenCursor is to be closed by CloseCursor, which
 * takes its opaque pointer for a MemoryCursor.
 */
#include "render/video_memory_file.h"

#include <algorithm>
#include <cstring>

namespace ansireel {
namespace {

constexpr size_t kIoBufferBytes = 64 * 1024;

struct MemoryCursor {
  MemoryFile* file = nullptr;
  int64_t position = 0;
  bool reading = false;
};

// Writes in place and grows the string only past its end: with 12 bytes held, 8 bytes at position
// 10 make it 18 long.
int WriteBytes(void* opaque, uint8_t* buffer, int size) {
  auto* cursor = static_cast<MemoryCursor*>(opaque);
  std::string& bytes = cursor->file->bytes;
  const size_t end = static_cast<size_t>(cursor->position) + static_cast<size_t>(size);
  if (end > bytes.size()) bytes.resize(end);
  std::memcpy(bytes.data() + cursor->position, buffer, static_cast<size_t>(size));
  cursor->position = static_cast<int64_t>(end);
  return size;
}

int ReadBytes(void* opaque, uint8_t* buffer, int size) {
  auto* cursor = static_cast<MemoryCursor*>(opaque);
  const std::string& bytes = cursor->file->bytes;
  if (cursor->position >= static_cast<int64_t>(bytes.size())) return AVERROR_EOF;
  const int count = static_cast<int>(std::min<int64_t>(size, static_cast<int64_t>(bytes.size()) - cursor->position));
  std::memcpy(buffer, bytes.data() + cursor->position, static_cast<size_t>(count));
  cursor->position += count;
  return count;
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
  auto* cursor = static_cast<MemoryCursor*>(opaque);
  const int64_t size = static_cast<int64_t>(cursor->file->bytes.size());
  // AVSEEK_FORCE is only a hint and is masked off; AVSEEK_SIZE asks for the length and leaves the
  // position alone.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: cursor->position = offset; break;
    case SEEK_CUR: cursor->position += offset; break;
    case SEEK_END: cursor->position = size + offset; break;
    default: return AVERROR(EINVAL);
  }
  if (cursor->position < 0) cursor->position = 0;
  return cursor->position;
}

}  // namespace

AVIOContext* OpenCursor(MemoryFile& file, bool reading) {
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferBytes));
  if (!buffer) return nullptr;
  auto* cursor = new MemoryCursor{&file, 0, reading};
  AVIOContext* io = avio_alloc_context(buffer, static_cast<int>(kIoBufferBytes), reading ? 0 : 1, cursor,
                                       reading ? ReadBytes : nullptr, reading ? nullptr : WriteBytes, SeekBytes);
  if (!io) {
    av_free(buffer);
    delete cursor;
  }
  return io;
}

void CloseCursor(AVIOContext*& io) {
  if (!io) return;
  // Bytes may still sit in the context's buffer, so they are flushed while the cursor they go
  // through exists.
  if (!static_cast<MemoryCursor*>(io->opaque)->reading) avio_flush(io);
  delete static_cast<MemoryCursor*>(io->opaque);
  // Freed through the context, since FFmpeg may have put another buffer in place of the one given.
  av_freep(&io->buffer);
  avio_context_free(&io);
}

// The muxer opens the file again by its name to read it back (MP4's index
// moved to the front, so that players and sites start before the end).
int OpenAgain(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**) {
  if (!(flags & AVIO_FLAG_READ)) return AVERROR(EPERM);
  *io = OpenCursor(*static_cast<MemoryFile*>(format->opaque), true);
  return *io ? 0 : AVERROR(ENOMEM);
}

int CloseAgain(AVFormatContext*, AVIOContext* io) {
  CloseCursor(io);
  return 0;
}

}  // namespace ansireel

/*
 * Runs libavformat's buffered I/O over a VideoSink. Each AVIOContext gets a Cursor of its own, so
 * a writer and a reader can stand at different places in the same bytes; the callbacks turn reads,
 * writes and seeks into ReadAt and WriteAt calls at that place. What OpenCursor makes has to end
 * in CloseCursor, which writes out what is still buffered.
 */
#include "render/video_sink.h"

#include <algorithm>
#include <cstring>

#include "render/ffmpeg_library.h"

namespace ansireel {
namespace {

constexpr size_t kIoBufferBytes = 64 * 1024;

struct Cursor {
  VideoSink* sink = nullptr;
  int64_t position = 0;
  bool reading = false;
};

int WriteBytes(void* opaque, uint8_t* buffer, int size) {
  auto* cursor = static_cast<Cursor*>(opaque);
  const int done = cursor->sink->WriteAt(cursor->position, buffer, size);
  if (done > 0) cursor->position += done;
  return done;
}

int ReadBytes(void* opaque, uint8_t* buffer, int size) {
  auto* cursor = static_cast<Cursor*>(opaque);
  const int done = cursor->sink->ReadAt(cursor->position, buffer, size);
  // libavformat wants the end told as AVERROR_EOF, where the sink gives 0.
  if (done == 0) return AVERROR_EOF;
  if (done > 0) cursor->position += done;
  return done;
}

int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
  auto* cursor = static_cast<Cursor*>(opaque);
  const int64_t size = cursor->sink->Size();
  // AVSEEK_FORCE is a flag added to the mode, so it is masked off; AVSEEK_SIZE asks for the length
  // and moves nothing.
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

// Grows only past the end: with 10 bytes held, 4 written at 8 make 12. A gap left by a seek fills
// with zeros.
int MemoryFile::WriteAt(int64_t at, const uint8_t* buffer, int size) {
  const size_t end = static_cast<size_t>(at) + static_cast<size_t>(size);
  if (end > bytes.size()) bytes.resize(end);
  std::memcpy(bytes.data() + at, buffer, static_cast<size_t>(size));
  return size;
}

int MemoryFile::ReadAt(int64_t at, uint8_t* buffer, int size) {
  if (at >= static_cast<int64_t>(bytes.size())) return 0;
  const int count = static_cast<int>(std::min<int64_t>(size, static_cast<int64_t>(bytes.size()) - at));
  std::memcpy(buffer, bytes.data() + at, static_cast<size_t>(count));
  return count;
}

AVIOContext* OpenCursor(VideoSink& sink, bool reading) {
  auto* buffer = static_cast<unsigned char*>(Ffmpeg().av_malloc(kIoBufferBytes));
  if (!buffer) return nullptr;
  auto* cursor = new Cursor{&sink, 0, reading};
  AVIOContext* io =
      Ffmpeg().avio_alloc_context(buffer, static_cast<int>(kIoBufferBytes), reading ? 0 : 1, cursor,
                                  reading ? ReadBytes : nullptr, reading ? nullptr : WriteBytes, SeekBytes);
  if (!io) {
    Ffmpeg().av_free(buffer);
    delete cursor;
  }
  return io;
}

void CloseCursor(AVIOContext*& io) {
  if (!io) return;
  // The flush calls WriteBytes, so the cursor must still exist.
  if (!static_cast<Cursor*>(io->opaque)->reading) Ffmpeg().avio_flush(io);
  delete static_cast<Cursor*>(io->opaque);
  // libavformat may have replaced the buffer since OpenCursor, so it is freed through the context.
  Ffmpeg().av_freep(&io->buffer);
  Ffmpeg().avio_context_free(&io);
}

int OpenAgain(AVFormatContext* format, AVIOContext** io, const char*, int flags, AVDictionary**) {
  if (!(flags & AVIO_FLAG_READ)) return AVERROR(EPERM);
  *io = OpenCursor(*static_cast<VideoSink*>(format->opaque), true);
  return *io ? 0 : AVERROR(ENOMEM);
}

int CloseAgain(AVFormatContext*, AVIOContext* io) {
  CloseCursor(io);
  return 0;
}

}  // namespace ansireel

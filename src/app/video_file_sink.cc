/*
 * Each write goes to the offset the muxer names, and reads use a second handle on the same name,
 * opened at the first read. A ProgramEnd from either passes through Failed, which keeps only the
 * first. From then on neither call touches the file again.
 */
#include "app/video_file_sink.h"

#include <cerrno>
#include <string_view>

namespace ansireel {

VideoFileSink::~VideoFileSink() {
  if (!reader_) return;
  try {
    files_.Close(*reader_);
  } catch (const ProgramEnd&) {
    // Closing a file only read loses nothing.
  }
}

int VideoFileSink::Failed(const ProgramEnd& end) {
  if (!failure_) failure_ = end;
  return AVERROR(failure_->status > 0 ? failure_->status : EIO);
}

int VideoFileSink::WriteAt(int64_t at, const uint8_t* bytes, int size) {
  if (failure_) return AVERROR(failure_->status);
  try {
    files_.WriteAt(file_, static_cast<uint64_t>(at), std::string_view(reinterpret_cast<const char*>(bytes),
                                                                      static_cast<size_t>(size)));
  } catch (const ProgramEnd& end) {
    return Failed(end);
  }
  // The muxer may go back over earlier bytes, which must not shrink the size: with 1000 written, 8
  // bytes at 40 leave 1000.
  size_ = std::max(size_, at + size);
  return size;
}

int VideoFileSink::ReadAt(int64_t at, uint8_t* bytes, int size) {
  if (failure_) return AVERROR(failure_->status);
  try {
    if (!reader_) reader_ = files_.OpenRead(name_);
    return static_cast<int>(files_.ReadAt(*reader_, static_cast<uint64_t>(at), reinterpret_cast<char*>(bytes),
                                          static_cast<size_t>(size)));
  } catch (const ProgramEnd& end) {
    return Failed(end);
  }
}

}  // namespace ansireel

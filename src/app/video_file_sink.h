// A video written straight into its temporary file as the muxer makes it.
// The muxer calls through C code, where no exception may pass: a failed
// file operation is kept, the muxer told of it by its error number, and
// the failure given back to be thrown once the muxer has stopped.
#pragma once

#include <optional>
#include <string>

#include "render/video_sink.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

class VideoFileSink : public VideoSink {
 public:
  // `file` is open for writing, empty, under the name `name`.
  VideoFileSink(FileSystem& files, FileHandle& file, std::string name) : files_(files), file_(file), name_(std::move(name)) {}
  ~VideoFileSink() override;

  int WriteAt(int64_t at, const uint8_t* bytes, int size) override;
  int ReadAt(int64_t at, uint8_t* bytes, int size) override;
  int64_t Size() const override { return size_; }

  // The first file operation that failed.
  const std::optional<ProgramEnd>& failure() const { return failure_; }

 private:
  int Failed(const ProgramEnd& end);

  FileSystem& files_;
  FileHandle& file_;
  std::string name_;
  std::optional<FileHandle> reader_;  // opened when the muxer reads back
  int64_t size_ = 0;
  std::optional<ProgramEnd> failure_;
};

}  // namespace ansireel

// A file the editor records into (the art file, the text companion): written
// through a buffer, with every byte on disk after Commit and Close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ansireel {

class RecordFile {
 public:
  static constexpr size_t kBufferSize = 4096;

  explicit RecordFile(FileSystem& fs) : fs_(fs) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Creates the file empty, closes it and opens it again for appending.
  void Create(const std::string& name);
  // Keeps the first `keep` bytes of an existing file, drops the rest and
  // opens it for appending: recording goes on after what is kept.
  void Resume(const std::string& name, uint64_t keep);
  void Write(std::string_view bytes);
  void Write(char byte) { Write(std::string_view(&byte, 1)); }
  // Everything written so far reaches the disk; recording goes on after it.
  void Commit();
  void Close();
  bool is_open() const { return file_.open(); }
  const std::string& name() const { return name_; }
  // Bytes in the file, written or kept, buffered ones included.
  uint64_t size() const { return size_; }

 private:
  void Flush();

  FileSystem& fs_;
  FileHandle file_;
  std::string name_;
  std::string buffer_;
  uint64_t size_ = 0;
};

}  // namespace ansireel

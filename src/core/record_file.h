// A file the editor records into (the art file, the text companion): written
// through a buffer, with every byte on disk after Commit and Close.
#pragma once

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
  // Opens an existing file for appending at its end.
  void OpenAppend(const std::string& name);
  void Write(std::string_view bytes);
  void Write(char byte) { Write(std::string_view(&byte, 1)); }
  // Everything written so far reaches the disk; recording goes on after it.
  void Commit();
  void Close();
  bool is_open() const { return file_.open(); }
  const std::string& name() const { return name_; }

 private:
  void Flush();

  FileSystem& fs_;
  FileHandle file_;
  std::string name_;
  std::string buffer_;
};

}  // namespace ansireel

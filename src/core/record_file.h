// A file the editor records into (the art file, the text companion): written
// through a buffer, handed to the system with HandOver (one write, when there
// is something new), and on the disk itself (fsync) after Commit and Close.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "system/file_system.h"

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
  // Everything written so far goes to the system, so that it outlives the
  // program (a kill, a crash); not yet to the disk itself.
  void HandOver() { Flush(); }
  // Everything written so far reaches the disk; recording goes on after it.
  void Commit();
  void Close();
  bool is_open() const { return file_.open(); }
  const std::string& name() const { return name_; }
  // Bytes written since the file was created or opened, buffered ones too.
  uint64_t written() const { return written_; }

 private:
  void Flush();

  FileSystem& fs_;
  FileHandle file_;
  std::string name_;
  std::string buffer_;
  uint64_t written_ = 0;
};

}  // namespace ansireel

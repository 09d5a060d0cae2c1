// DOS-like files: create, open for reading, append, write, close, erase.
//
// Every operation is checked at once; a failure ends the run with the
// run-time error report (ProgramEnd), naming the operation, the file and the
// system's error text, with the error number as the exit status. Only the
// existence test and TryOpenRead may fail quietly.
//
// Names are resolved against the working directory given at construction,
// so several editors can work side by side in one process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ansireel {

// Lets tests make writes fail without a real full disk.
struct FileFaults {
  // The Nth write call (counted from 1 over all files) fails with
  // write_error; 0 means never.
  long fail_write_number = 0;
  // Bytes the "disk" can still take over all files; a write that does not
  // fit stores what fits, then fails with write_error. Negative: unlimited.
  long long disk_space_bytes = -1;
  int write_error = 28;  // ENOSPC
  // The Nth write call throws std::bad_alloc before it writes anything, as
  // an allocation failing at that point would; 0 means never.
  long out_of_memory_write_number = 0;
};

class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  bool open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

 private:
  friend class FileSystem;
  int fd_ = -1;
  std::string name_;
  bool owned_ = true;  // false for standard input: never closed
  // Read buffer.
  std::string pending_;
  size_t pending_pos_ = 0;
  bool at_end_ = false;
};

class FileSystem {
 public:
  // `directory` is where relative names are looked up; empty means the
  // process's current directory.
  explicit FileSystem(std::string directory = {});
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // Whether a file of that name exists (readable or not).
  bool Exists(const std::string& name) const;

  FileHandle Create(const std::string& name);      // empty, open for writing
  FileHandle OpenAppend(const std::string& name);  // writing at its end
  FileHandle OpenRead(const std::string& name);
  std::optional<FileHandle> TryOpenRead(const std::string& name);
  FileHandle OpenStandardInput();
  void Write(FileHandle& file, std::string_view bytes);
  // One byte, or nullopt at the end of the file.
  std::optional<uint8_t> ReadByte(FileHandle& file);
  void Close(FileHandle& file);
  void Erase(const std::string& name);

  // Tests: fault injection and a stand-in for standard input.
  FileFaults faults;
  std::optional<std::string> standard_input;

  std::string PathOf(const std::string& name) const;

 private:
  [[noreturn]] void Fail(const char* operation, const std::string& name, int error) const;

  int dir_fd_ = -100;  // AT_FDCWD
  std::string directory_;
  long writes_ = 0;
};

}  // namespace ansireel

// A file to replay, read as a stream in bounded pieces: a regular file, a
// pipe (which may never end: what has come is played), or bytes held in
// memory. Its content ends at its first 0x1A, or where a SAUCE record
// starts; the record itself is read, never played. A pipe cannot be read
// from its end, so its record is not read (its content still ends at the
// 0x1A in front of it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "formats/sauce.h"

namespace ansireel {

struct ReplayOpenError {
  int error_number = 0;
  std::string message;  // "cannot open NAME: No such file or directory"
};

class ReplaySource {
 public:
  enum class ReadState { kBytes, kNothingYet, kEnded };

  // A file by its path, or standard input for "-". Null, with the reason,
  // when it cannot be opened, is a directory, or is the terminal itself.
  static std::unique_ptr<ReplaySource> Open(const std::string& path, ReplayOpenError* error);
  // The same bytes as a file holding them would give.
  static std::unique_ptr<ReplaySource> FromBytes(std::string name, std::string bytes);
  ~ReplaySource();
  ReplaySource(const ReplaySource&) = delete;
  ReplaySource& operator=(const ReplaySource&) = delete;

  // Up to `max` bytes of content into `out` (which they replace). A pipe
  // that has nothing yet gives kNothingYet, unless reads wait.
  ReadState Read(std::string& out, size_t max);
  // Reads from a pipe wait for its bytes (for runs on a virtual clock).
  void set_waiting_reads(bool waiting) { waiting_reads_ = waiting; }
  // Back to the first byte; false where that cannot be (a pipe).
  bool Rewind();
  bool CanRewind() const { return fd_ < 0 || regular_; }

  const std::string& name() const { return name_; }
  const std::optional<SauceRecord>& sauce() const { return sauce_; }
  // Content bytes at the most, where known (files): the first 0x1A may
  // end it sooner.
  std::optional<uint64_t> content_limit() const { return limit_; }
  // Whether the content (to its first 0x1A) holds `byte` anywhere, read
  // apart from the stream; unknown for a pipe, which cannot be read ahead.
  std::optional<bool> ContentHolds(char byte) const;
  // The first `n` raw bytes (fewer where the input ends first), waiting for
  // them, before any Read; they are read again as usual.
  std::string_view Peek(size_t n);
  // The error number of a failed read, which ended the content early.
  int read_error() const { return read_error_; }
  // A pipe whose content has ended at its 0x1A: reads what has come after
  // it without waiting, and once the pipe ends takes the SAUCE record at
  // its end into sauce(). Nothing for a file, whose record is read at once.
  void ReadTrailer();
  bool TrailerPending() const { return trailing_; }

 private:
  ReplaySource() = default;
  void ReadSauceAtEnd(uint64_t file_bytes);
  // Raw bytes from the file; 0 at its end, -1 when nothing has come yet.
  long ReadRaw(char* buffer, size_t max);

  std::string name_;
  int fd_ = -1;  // -1: the bytes are in memory_
  bool owned_ = false;
  bool regular_ = false;
  bool waiting_reads_ = false;
  std::string memory_;
  std::string peeked_;  // bytes of the file that Peek took, still to be read
  size_t peeked_at_ = 0;
  uint64_t position_ = 0;
  std::optional<uint64_t> limit_;
  bool ended_ = false;
  int read_error_ = 0;
  std::optional<SauceRecord> sauce_;
  bool trailing_ = false;  // a pipe's bytes after its content are being read
  std::string trailer_;    // the last of them, as many as a record can take
};

}  // namespace ansireel

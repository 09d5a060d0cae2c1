/*
 * Serves a replay's content as a stream from a descriptor or from bytes in memory, stopping at the
 * first 0x1A or where a SAUCE record starts. For a regular file or a string, the record is looked
 * for at the end before any reading, and limit_ is lowered to leave it out. Read takes its bytes
 * through ReadRaw, which hands out what Peek took before anything new. When Read meets the 0x1A in
 * a pipe it sets trailing_, and ReadTrailer then gathers what follows until the pipe ends.
 */
#include "replay/replay_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/printable_text.h"

namespace ansireel {

namespace {

ReplayOpenError Failure(const std::string& name, int error_number) {
  return ReplayOpenError{error_number, "cannot open " + PrintableText(name) + ": " + std::strerror(error_number)};
}

}  // namespace

std::unique_ptr<ReplaySource> ReplaySource::Open(const std::string& path, ReplayOpenError* error) {
  std::unique_ptr<ReplaySource> source(new ReplaySource);
  if (path == "-") {
    source->name_ = "standard input";
    if (::isatty(STDIN_FILENO)) {
      *error = ReplayOpenError{EINVAL, "cannot read standard input: it is the terminal; give a file or a pipe"};
      return nullptr;
    }
    source->fd_ = STDIN_FILENO;
  } else {
    source->name_ = path;
    source->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (source->fd_ < 0) {
      *error = Failure(path, errno);
      return nullptr;
    }
    // The destructor closes only a descriptor opened here, on the error returns below too;
    // standard input stays open.
    source->owned_ = true;
  }
  struct stat info {};
  if (::fstat(source->fd_, &info) != 0) {
    *error = Failure(source->name_, errno);
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    *error = Failure(source->name_, EISDIR);
    return nullptr;
  }
  source->regular_ = S_ISREG(info.st_mode);
  if (source->regular_) source->ReadSauceAtEnd(static_cast<uint64_t>(info.st_size));
  return source;
}

std::unique_ptr<ReplaySource> ReplaySource::FromBytes(std::string name, std::string bytes) {
  std::unique_ptr<ReplaySource> source(new ReplaySource);
  source->name_ = std::move(name);
  source->memory_ = std::move(bytes);
  source->ReadSauceAtEnd(source->memory_.size());
  return source;
}

ReplaySource::~ReplaySource() {
  if (owned_) ::close(fd_);
}

void ReplaySource::ReadSauceAtEnd(uint64_t file_bytes) {
  // Set before the tail is read, so that a failed read or a missing record leaves the whole file
  // as content.
  limit_ = file_bytes;
  const uint64_t tail_bytes = std::min<uint64_t>(file_bytes, kSauceLongestBlock);
  std::string tail(tail_bytes, '\0');
  if (fd_ < 0) {
    tail = memory_.substr(memory_.size() - tail_bytes);
  } else {
    size_t done = 0;
    while (done < tail.size()) {
      const ssize_t n =
          ::pread(fd_, tail.data() + done, tail.size() - done, static_cast<off_t>(file_bytes - tail_bytes + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // no record to be had; the content reads as usual
      done += static_cast<size_t>(n);
    }
  }
  SauceRead read = ReadSauce(tail, file_bytes);
  if (!read.record) return;
  // The block is cut off the content: 5,000 bytes ending in a 129-byte block leave a limit of
  // 4,871.
  limit_ = file_bytes - read.record->BlockBytes();
  sauce_ = std::move(read.record);
}

// Bytes taken here do not move position_; they are counted when ReadRaw hands them out again. The
// view points into memory_ or peeked_ and holds only until that string changes.
std::string_view ReplaySource::Peek(size_t n) {
  if (fd_ < 0) return std::string_view(memory_).substr(0, n);
  while (peeked_.size() < n) {
    char buffer[64];
    const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, n - peeked_.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) read_error_ = errno;
    if (got <= 0) break;
    peeked_.append(buffer, static_cast<size_t>(got));
  }
  return peeked_;
}

long ReplaySource::ReadRaw(char* buffer, size_t max) {
  if (fd_ >= 0 && peeked_at_ < peeked_.size()) {
    const size_t n = std::min(max, peeked_.size() - peeked_at_);
    std::memcpy(buffer, peeked_.data() + peeked_at_, n);
    peeked_at_ += n;
    return static_cast<long>(n);
  }
  if (fd_ < 0) {
    const size_t n = std::min<size_t>(max, memory_.size() - std::min<size_t>(memory_.size(), position_));
    std::memcpy(buffer, memory_.data() + position_, n);
    return static_cast<long>(n);
  }
  // A zero timeout only asks: an idle pipe gives -1 at once, while a closed one counts as ready
  // and the read below reports its end.
  if (!regular_ && !waiting_reads_) {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 0) == 0) return -1;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, max);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN) return -1;
    // Read takes an error for the end of the content; only read_error_ tells the two apart.
    read_error_ = errno;
    return 0;
  }
}

ReplaySource::ReadState ReplaySource::Read(std::string& out, size_t max) {
  out.clear();
  if (ended_) return ReadState::kEnded;
  // Keeps position_ from passing limit_: with a limit of 1,000 and 960 bytes read, a request for
  // 64 becomes 40. Once those are read the next request becomes 0, which ends the content, as a
  // caller's own 0 does.
  if (limit_) max = static_cast<size_t>(std::min<uint64_t>(max, *limit_ - position_));
  if (max == 0) {
    ended_ = true;
    return ReadState::kEnded;
  }
  out.resize(max);
  const long n = ReadRaw(out.data(), max);
  if (n < 0) {
    out.clear();
    return ReadState::kNothingYet;
  }
  if (n == 0) {
    out.clear();
    ended_ = true;
    return ReadState::kEnded;
  }
  out.resize(static_cast<size_t>(n));
  // Counts raw bytes, those after a 0x1A included, because ReadTrailer passes the size of the
  // whole stream to ReadSauce.
  position_ += static_cast<uint64_t>(n);
  if (const size_t end = out.find(kEndOfFileMark); end != std::string::npos) {
    if (fd_ >= 0 && !regular_) {
      trailing_ = true;
      // The read that brought the mark may also have brought part of the record, so the trailer
      // starts with those bytes.
      trailer_ = out.substr(end);
    }
    out.resize(end);
    ended_ = true;
    if (out.empty()) return ReadState::kEnded;
  }
  return ReadState::kBytes;
}

void ReplaySource::ReadTrailer() {
  if (!trailing_) return;
  char buffer[4096];
  for (;;) {
    const long n = ReadRaw(buffer, sizeof buffer);
    if (n < 0) return;  // more may come
    if (n == 0) break;
    trailer_.append(buffer, static_cast<size_t>(n));
    position_ += static_cast<uint64_t>(n);
    // Cutting only past twice the block size bounds the memory without moving bytes on each read,
    // and the last kSauceLongestBlock bytes are still kept.
    if (trailer_.size() > 2 * kSauceLongestBlock) trailer_.erase(0, trailer_.size() - kSauceLongestBlock);
  }
  trailing_ = false;
  SauceRead read = ReadSauce(trailer_, position_);
  if (read.record) sauce_ = std::move(read.record);
  trailer_.clear();
}

// Reads by absolute offset, so neither position_ nor the file offset moves and the stream goes on
// undisturbed.
std::optional<bool> ReplaySource::ContentHolds(char byte) const {
  if (!CanRewind()) return std::nullopt;
  const uint64_t end = limit_.value_or(0);
  std::string piece(64 * 1024, '\0');
  for (uint64_t at = 0; at < end;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(piece.size(), end - at));
    if (fd_ < 0) {
      n = std::min<size_t>(n, memory_.size() - std::min<size_t>(memory_.size(), at));
      piece.assign(memory_, at, n);
    } else {
      const ssize_t got = ::pread(fd_, piece.data(), n, static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // what cannot be read is not played either
      n = static_cast<size_t>(got);
    }
    if (n == 0) return false;
    const std::string_view bytes(piece.data(), n);
    const size_t mark = bytes.find(kEndOfFileMark);
    // Only bytes before the mark count; without a mark, substr takes the whole piece.
    if (bytes.substr(0, mark).find(byte) != std::string_view::npos) return true;
    if (mark != std::string_view::npos) return false;
    at += n;
  }
  return false;
}

bool ReplaySource::Rewind() {
  if (!CanRewind()) return false;
  if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) != 0) return false;
  peeked_.clear();
  peeked_at_ = 0;
  position_ = 0;
  ended_ = false;
  read_error_ = 0;
  return true;
}

}  // namespace ansireel

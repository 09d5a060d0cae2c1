/*
 * Wraps POSIX file calls so that relative names resolve against one directory descriptor, dir_fd_,
 * set at construction, and failures become exceptions through Fail, which is handed the errno. A
 * FileHandle carries the descriptor, the name used in reports and the read buffer; Write,
 * ReadByte, Sync and Close work on it, while other calls take a name and convert it with HostName.
 * The write and sync counters run across all files, and the injected faults are checked against
 * them. A lock lasts as long as its descriptor stays in locks_.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <random>

#include "platform/cp437.h"
#include "platform/program_end.h"

namespace ansireel {

namespace {
constexpr size_t kReadChunk = 4096;
}  // namespace

FileSystem::FileSystem(std::string directory, FileNames names) : directory_(std::move(directory)), names_(names) {
  // AT_FDCWD makes relative names resolve against the process's current directory; being negative,
  // it is also skipped by the destructor's close.
  dir_fd_ = AT_FDCWD;
  if (!directory_.empty()) {
    const int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("open directory", directory_, errno);
    dir_fd_ = fd;
  }
}

FileSystem::~FileSystem() {
  for (const HeldLock& lock : locks_) ::close(lock.fd);
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

std::string FileSystem::HostName(const std::string& name) const {
  return names_ == FileNames::kHost ? name : Cp437TextToUtf8(name);
}

std::string FileSystem::PathOf(const std::string& name) const {
  const std::string host = HostName(name);
  if (directory_.empty() || (!host.empty() && host[0] == '/')) return host;
  return directory_ + "/" + host;
}

void FileSystem::Fail(const char* operation, const std::string& name, int error) const {
  // An error of 0 would read as success in an exit status, so it is reported as EIO.
  throw FileErrorEnd(operation, HostName(name), error == 0 ? EIO : error);
}

bool FileSystem::Exists(const std::string& name) const {
  if (name.empty()) return false;
  struct stat info {};
  // Only ENOENT counts as absent: a name that cannot be examined, say for lack of search
  // permission, counts as present, and so does a dangling symbolic link.
  return ::fstatat(dir_fd_, HostName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

FileHandle FileSystem::Create(const std::string& name) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("create", name, errno);
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::CreateNew(const std::string& name) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) Fail("create", name, errno);
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::OpenAppend(const std::string& name) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) Fail("open", name, errno);
  return FileHandle(fd, name, true);
}

std::optional<FileHandle> FileSystem::TryOpenRead(const std::string& name) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // Opening a directory with O_RDONLY succeeds and only a later read would fail, so directories
  // are turned away here.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    // What OpenRead reports: the close leaves an older call's errno behind.
    errno = EISDIR;
    return std::nullopt;
  }
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::OpenRead(const std::string& name) {
  auto file = TryOpenRead(name);
  if (!file) Fail("open", name, errno == 0 ? EISDIR : errno);
  return std::move(*file);
}

FileHandle FileSystem::OpenStandardInput() {
  FileHandle file(STDIN_FILENO, "standard input", false);
  if (standard_input) {
    file.fd_ = -2;  // reads come from the stand-in
    file.pending_ = *standard_input;
  }
  return file;
}

void FileSystem::Write(FileHandle& file, std::string_view bytes) {
  if (bytes.empty()) return;
  ++writes_;
  if (faults.out_of_memory_write_number > 0 && writes_ == faults.out_of_memory_write_number) throw std::bad_alloc();
  bool fail = false;
  size_t allowed = bytes.size();
  if (faults.fail_write_number > 0 && writes_ == faults.fail_write_number) {
    allowed = 0;
    fail = true;
  }
  // With 10 bytes of space left, a 16-byte write gets allowed = 10: the loop stores 10, the space
  // drops to 0, and only then does Fail throw.
  if (faults.disk_space_bytes >= 0 && static_cast<long long>(bytes.size()) > faults.disk_space_bytes) {
    allowed = std::min(allowed, static_cast<size_t>(faults.disk_space_bytes));
    fail = true;
  }
  size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::write(file.fd_, bytes.data() + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write", file.name_, errno);
    }
    done += static_cast<size_t>(n);
  }
  if (faults.disk_space_bytes >= 0) faults.disk_space_bytes -= static_cast<long long>(done);
  if (fail) Fail("write", file.name_, faults.write_error);
}

std::optional<uint8_t> FileSystem::ReadByte(FileHandle& file) {
  if (file.pending_pos_ < file.pending_.size()) {
    return static_cast<uint8_t>(file.pending_[file.pending_pos_++]);
  }
  if (file.at_end_ || file.fd_ == -2) {
    file.at_end_ = true;
    return std::nullopt;
  }
  file.pending_.resize(kReadChunk);
  file.pending_pos_ = 0;
  for (;;) {
    const ssize_t n = ::read(file.fd_, file.pending_.data(), kReadChunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("read", file.name_, errno);
    }
    // Shrinks the buffer to what arrived: 100 bytes read leave size 100, and the next 99 calls are
    // served without a system call.
    file.pending_.resize(static_cast<size_t>(n));
    if (n == 0) {
      file.at_end_ = true;
      return std::nullopt;
    }
    return static_cast<uint8_t>(file.pending_[file.pending_pos_++]);
  }
}

bool FileSystem::SyncDescriptor(int fd) {
  // File and directory syncs share this count: in a first WriteFileWhole the file is sync 1 and
  // its directory sync 2.
  ++syncs_;
  if (faults.fail_sync_number > 0 && syncs_ == faults.fail_sync_number) {
    errno = faults.sync_error;
    return false;
  }
  // A device or a file system that cannot keep data has nothing to sync.
  return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

void FileSystem::Sync(FileHandle& file) {
  if (file.fd_ < 0) return;
  if (!SyncDescriptor(file.fd_)) Fail("write", file.name_, errno);
}

void FileSystem::SyncDirectoryOf(const std::string& name) {
  const std::string host = HostName(name);
  const size_t slash = host.rfind('/');
  // The name a/b.txt gives a, b.txt gives the dot, and /b.txt gives the root, where cutting at the
  // slash would leave an empty name.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  const int fd = ::openat(dir_fd_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("write", name, errno);
  const bool synced = SyncDescriptor(fd);
  // Saved because close may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!synced) Fail("write", name, error);
}

void FileSystem::Close(FileHandle& file) {
  if (file.fd_ >= 0 && file.owned_) {
    const int fd = file.fd_;
    // Cleared before the close, so that a second Close after a failed one cannot touch a
    // descriptor number that has been reused. EINTR is not retried for the same reason: Linux has
    // already freed the descriptor.
    file.fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("close", file.name_, errno);
  }
  file.fd_ = -1;
}

void FileSystem::Erase(const std::string& name) {
  if (::unlinkat(dir_fd_, HostName(name).c_str(), 0) != 0) Fail("erase", name, errno);
}

// Returns false only when another open descriptor holds the lock; a file that cannot be opened, or
// locked for another reason, gives true with nothing recorded.
bool FileSystem::Lock(const std::string& name, bool create) {
  const int flags = O_RDONLY | O_CLOEXEC | (create ? O_CREAT | O_NOFOLLOW : 0);
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), flags, 0644);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !held_elsewhere;
  }
  // A flock belongs to the open file, so relocking the same file through a new descriptor is
  // refused above. An older entry under this name therefore usually means the name now leads to a
  // replacement file; its lock is dropped once the new one is held.
  Unlock(name);
  locks_.push_back(HeldLock{name, fd});
  return true;
}

void FileSystem::Unlock(const std::string& name) {
  // The predicate closes as it matches, which works because std::erase_if tests each element
  // exactly once.
  std::erase_if(locks_, [&](const HeldLock& lock) {
    if (lock.name != name) return false;
    ::close(lock.fd);
    return true;
  });
}

void FileSystem::Truncate(const std::string& name, uint64_t size) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) Fail("open", name, errno);
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    const int error = errno;
    ::close(fd);
    Fail("cut", name, error);
  }
  if (::close(fd) != 0 && errno != EINTR) Fail("close", name, errno);
}

void FileSystem::Rename(const std::string& from, const std::string& to) {
  if (::renameat(dir_fd_, HostName(from).c_str(), dir_fd_, HostName(to).c_str()) != 0) Fail("rename", from, errno);
}

void FileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::fstatat(dir_fd_, HostName(from).c_str(), &info, 0) != 0) Fail("read the permissions of", from, errno);
  // The mask keeps the permission, set-ID and sticky bits and drops the file type: 0100644 becomes
  // 0644.
  if (::fchmodat(dir_fd_, HostName(to).c_str(), info.st_mode & 07777, 0) != 0)
    Fail("set the permissions of", to, errno);
}

std::string FileSystem::ReadWhole(const std::string& name) {
  FileHandle file = OpenRead(name);
  std::string bytes;
  while (auto byte = ReadByte(file)) bytes += static_cast<char>(*byte);
  Close(file);
  return bytes;
}

FileHandle FileSystem::CreateBeside(const std::string& name, std::string& temporary) {
  // Made with open rather than mkstemp, so that the umask (and a default
  // ACL) gives it a new file's permissions.
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kAttempts = 100;
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  int error = EEXIST;
  // Only a name collision earns another attempt; any other error ends the loop and is reported.
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
    const int fd = ::openat(dir_fd_, (HostName(name) + suffix).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Named as the caller names files: relative to the same directory.
      temporary = name + suffix;
      // The handle carries the final name, so a failed write is reported under the name the caller
      // asked for.
      return FileHandle(fd, name, true);
    }
    error = errno;
  }
  Fail("create", name, error);
}

}  // namespace ansireel

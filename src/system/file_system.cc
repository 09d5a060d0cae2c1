#include "system/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>

#include "system/cp437.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {
constexpr size_t kReadChunk = 4096;
}  // namespace

FileSystem::FileSystem(std::string directory, FileNames names) : directory_(std::move(directory)), names_(names) {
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
  throw FileErrorEnd(operation, HostName(name), error == 0 ? EIO : error);
}

bool FileSystem::Exists(const std::string& name) const {
  if (name.empty()) return false;
  struct stat info {};
  return ::fstatat(dir_fd_, HostName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

namespace {

// What a file that is not a regular one is, for the line that refuses it.
const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

int ErrorOfKind(mode_t mode) {
  if (S_ISLNK(mode)) return ELOOP;
  if (S_ISDIR(mode)) return EISDIR;
  return EINVAL;
}

}  // namespace

void FileSystem::FailNotRegular(const char* operation, const std::string& name, mode_t mode) const {
  // A directory says what every command says of one.
  if (S_ISDIR(mode))
    throw IoErrorEnd(std::string("cannot ") + operation + " " + PrintableText(HostName(name)) + ": Is a directory",
                     EISDIR);
  const std::string kind = KindOf(mode);
  throw IoErrorEnd(std::string("cannot ") + operation + " " + PrintableText(HostName(name)) + ": it is " + kind +
                       ", not a regular file, and is left alone",
                   ErrorOfKind(mode));
}

void FileSystem::RequireRegular(const char* operation, const std::string& name) const {
  struct stat info {};
  if (::fstatat(dir_fd_, HostName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(info.st_mode)) FailNotRegular(operation, name, info.st_mode);
}

std::optional<uint64_t> FileSystem::RegularFileSize(const std::string& name) const {
  struct stat info {};
  if (::fstatat(dir_fd_, HostName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(info.st_size);
}

std::vector<std::string> FileSystem::NamesBeside(const std::string& name) const {
  const size_t slash = name.rfind('/');
  const std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string folder = HostName(prefix.empty() ? "." : prefix);
  std::vector<std::string> names;
  const int fd = ::openat(dir_fd_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string leaf = entry->d_name;
    if (leaf == "." || leaf == "..") continue;
    names.push_back(prefix + (names_ == FileNames::kHost ? leaf : Utf8ToCp437(leaf)));
  }
  ::closedir(listing);
  return names;
}

int FileSystem::OpenForWriting(const char* operation, const std::string& name, int flags, mode_t mode) {
  // Never through a link, and never blocked on a FIFO nobody reads: a file
  // that is not a regular one is not the program's to write.
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int error = errno;
    struct stat info {};
    if (::fstatat(dir_fd_, HostName(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
      FailNotRegular(operation, name, info.st_mode);
    }
    Fail(operation, name, error);
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
    ::close(fd);
    FailNotRegular(operation, name, info.st_mode);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FileHandle FileSystem::Create(const std::string& name) {
  const int fd = OpenForWriting("create", name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::CreateNew(const std::string& name) {
  const int fd = OpenForWriting("create", name, O_WRONLY | O_CREAT | O_EXCL, 0666);
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::OpenAppend(const std::string& name) {
  const int fd = OpenForWriting("open", name, O_WRONLY | O_APPEND, 0);
  return FileHandle(fd, name, true);
}

void FileSystem::ProbeWritable(const std::string& name) {
  const int fd = OpenForWriting("create", name, O_WRONLY | O_CREAT, 0644);
  ::close(fd);
}

std::optional<FileHandle> FileSystem::TryOpenRead(const std::string& name) {
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    // What an earlier call left in errno is no reason of this one.
    errno = EISDIR;
    return std::nullopt;
  }
  return FileHandle(fd, name, true);
}

FileHandle FileSystem::OpenRead(const std::string& name) {
  auto file = TryOpenRead(name);
  if (!file) Fail("open", name, errno);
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

void FileSystem::Write(FileHandle& file, std::string_view bytes) { WriteSome(file, -1, bytes); }

void FileSystem::WriteAt(FileHandle& file, uint64_t at, std::string_view bytes) {
  WriteSome(file, static_cast<int64_t>(at), bytes);
}

void FileSystem::WriteSome(FileHandle& file, int64_t at, std::string_view bytes) {
  if (bytes.empty()) return;
  ++writes_;
  if (faults.out_of_memory_write_number > 0 && writes_ == faults.out_of_memory_write_number) throw std::bad_alloc();
  bool fail = false;
  size_t allowed = bytes.size();
  if (faults.fail_write_number > 0 && writes_ == faults.fail_write_number) {
    allowed = 0;
    fail = true;
  }
  if (faults.disk_space_bytes >= 0 && static_cast<long long>(bytes.size()) > faults.disk_space_bytes) {
    allowed = std::min(allowed, static_cast<size_t>(faults.disk_space_bytes));
    fail = true;
  }
  size_t done = 0;
  while (done < allowed) {
    const ssize_t n = at < 0 ? ::write(file.fd_, bytes.data() + done, allowed - done)
                             : ::pwrite(file.fd_, bytes.data() + done, allowed - done,
                                        static_cast<off_t>(at + static_cast<int64_t>(done)));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write", file.name_, errno);
    }
    done += static_cast<size_t>(n);
  }
  if (faults.disk_space_bytes >= 0) faults.disk_space_bytes -= static_cast<long long>(done);
  if (fail) Fail("write", file.name_, faults.write_error);
}

size_t FileSystem::ReadAt(FileHandle& file, uint64_t at, char* into, size_t size) {
  for (;;) {
    const ssize_t n = ::pread(file.fd_, into, size, static_cast<off_t>(at));
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) Fail("read", file.name_, errno);
  }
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
    file.pending_.resize(static_cast<size_t>(n));
    if (n == 0) {
      file.at_end_ = true;
      return std::nullopt;
    }
    return static_cast<uint8_t>(file.pending_[file.pending_pos_++]);
  }
}

bool FileSystem::SyncDescriptor(int fd) {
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
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  const int fd = ::openat(dir_fd_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("write", name, errno);
  const bool synced = SyncDescriptor(fd);
  const int error = errno;
  ::close(fd);
  if (!synced) Fail("write", name, error);
}

void FileSystem::Close(FileHandle& file) {
  if (file.fd_ >= 0 && file.owned_) {
    const int fd = file.fd_;
    file.fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail("close", file.name_, errno);
  }
  file.fd_ = -1;
}

void FileSystem::Erase(const std::string& name) {
  if (::unlinkat(dir_fd_, HostName(name).c_str(), 0) != 0) Fail("erase", name, errno);
}

bool FileSystem::Lock(const std::string& name, bool create) {
  // A link or a special file has no lock of ours: the operation that needs
  // the file refuses it.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
  const int fd = ::openat(dir_fd_, HostName(name).c_str(), flags, 0644);
  if (fd < 0) return true;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
    ::close(fd);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !held_elsewhere;
  }
  Unlock(name);
  locks_.push_back(HeldLock{name, fd});
  return true;
}

bool FileSystem::LockOpened(const std::string& name, const FileHandle& file) {
  const int fd = ::fcntl(file.fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // The lock on the file now under the name stays too, until the rename
  // has put this one in its place.
  locks_.push_back(HeldLock{name, fd});
  return true;
}

void FileSystem::Unlock(const std::string& name) {
  std::erase_if(locks_, [&](const HeldLock& lock) {
    if (lock.name != name) return false;
    ::close(lock.fd);
    return true;
  });
}

void FileSystem::Truncate(const std::string& name, uint64_t size) {
  const int fd = OpenForWriting("open", name, O_WRONLY, 0);
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    const int error = errno;
    ::close(fd);
    Fail("cut", name, error);
  }
  if (::close(fd) != 0 && errno != EINTR) Fail("close", name, errno);
}

void FileSystem::Rename(const std::string& from, const std::string& to) {
  // Reported under the name the file was to take: the temporary name
  // means nothing to the user.
  if (::renameat(dir_fd_, HostName(from).c_str(), dir_fd_, HostName(to).c_str()) != 0) Fail("write", to, errno);
  if (faults.after_rename) faults.after_rename(to);
}

void FileSystem::CopyPermissions(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::fstatat(dir_fd_, HostName(from).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    Fail("read the permissions of", from, errno);
  struct stat now {};
  if (::fstatat(dir_fd_, HostName(to).c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
    Fail("read the permissions of", to, errno);
  // The owner first: a change of owner clears the set-user-ID bits the mode
  // then gives back. Only root may give a file away; anyone else replacing
  // a file that is not theirs is refused, since the file would change hands.
  if ((now.st_uid != info.st_uid || now.st_gid != info.st_gid) &&
      ::fchownat(dir_fd_, HostName(to).c_str(), info.st_uid, info.st_gid, AT_SYMLINK_NOFOLLOW) != 0) {
    const int error = errno;
    throw IoErrorEnd("cannot replace " + PrintableText(HostName(from)) +
                         ": its owner could not be kept (" + std::strerror(error) + ")",
                     error);
  }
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

std::string FileSystem::ReadTail(const std::string& name, size_t most, uint64_t& file_bytes) {
  FileHandle file = OpenRead(name);
  struct stat info {};
  uint64_t start = 0;
  if (::fstat(file.fd_, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    // A device has no last bytes (/dev/zero never ends).
    Close(file);
    FailNotRegular("read", name, info.st_mode);
  }
  if (S_ISREG(info.st_mode)) {
    const auto size = static_cast<uint64_t>(info.st_size);
    start = size > most ? size - most : 0;
    if (::lseek(file.fd_, static_cast<off_t>(start), SEEK_SET) < 0) Fail("read", name, errno);
  }
  std::string tail;
  uint64_t read = 0;
  while (auto byte = ReadByte(file)) {
    tail += static_cast<char>(*byte);
    ++read;
    if (tail.size() >= 2 * most + kReadChunk) tail.erase(0, tail.size() - most);
  }
  if (tail.size() > most) tail.erase(0, tail.size() - most);
  file_bytes = start + read;
  Close(file);
  return tail;
}

FileHandle FileSystem::CreateBeside(const std::string& name, std::string& temporary, std::string_view marker) {
  // Made with open rather than mkstemp, so that the umask (and a default
  // ACL) gives it a new file's permissions.
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kAttempts = 100;
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, kLetters.size() - 1);
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    std::string suffix(marker);
    for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
    const int fd = ::openat(dir_fd_, (HostName(name) + suffix).c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Named as the caller names files: relative to the same directory.
      temporary = name + suffix;
      return FileHandle(fd, name, true);
    }
    error = errno;
  }
  Fail("create", name, error);
}

}  // namespace ansireel

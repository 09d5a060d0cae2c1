// DOS-like files: create, open for reading, append, write, close, erase.
//
// Every operation is checked at once; a failure ends the run with the
// run-time error report (ProgramEnd), naming the operation, the file and the
// system's error text, with the error number as the exit status. Only the
// existence test and TryOpenRead may fail quietly.
//
// Names are the editor's own, in code page 437 as typed; on the host they
// are UTF-8 ("caf\x82" is café), resolved against the working directory
// given at construction, so several editors can work side by side in one
// process. Paths from the command line are the host's names already: a file
// system made for them passes names through unchanged.
//
// A name can be locked for the run (an advisory lock, flock), so that two
// editors never record into one file.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The Nth sync (counted from 1 over files and directories) fails with
  // sync_error; 0 means never.
  long fail_sync_number = 0;
  int sync_error = 5;  // EIO
  // Called after each rename, with the name the file took: a test can act
  // there as a second program would.
  std::function<void(const std::string&)> after_rename;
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

// How the names given to a file system are written.
enum class FileNames {
  kEditor,  // code page 437, as the editor's name dialogue takes them
  kHost,    // the host's own (UTF-8), as the command line gives them
};

class FileSystem {
 public:
  // `directory` is where relative names are looked up; empty means the
  // process's current directory.
  explicit FileSystem(std::string directory = {}, FileNames names = FileNames::kEditor);
  ~FileSystem();
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // Whether a file of that name exists (readable or not).
  bool Exists(const std::string& name) const;

  // Every file opened for writing is opened without following a link; a
  // link, a directory, a FIFO or a device under the name is refused with a
  // line naming it (ProgramEnd), and left as it is.
  FileHandle Create(const std::string& name);      // empty, open for writing
  FileHandle CreateNew(const std::string& name);   // the same; fails if the name exists
  FileHandle OpenAppend(const std::string& name);  // writing at its end
  // Ends the run unless the file can be opened for writing (made empty when
  // it is not there; an existing one is left as it is).
  void ProbeWritable(const std::string& name);
  // The size of the regular file under the name; nullopt for anything else
  // (a link too) or nothing.
  std::optional<uint64_t> RegularFileSize(const std::string& name) const;
  // The names in the folder that holds `name` (as names given here are:
  // that folder, a slash, the entry), `name` itself among them.
  std::vector<std::string> NamesBeside(const std::string& name) const;
  // Ends the run, naming the file and what it is, when something other
  // than a regular file is under the name; nothing there passes.
  void RequireRegular(const char* operation, const std::string& name) const;
  FileHandle OpenRead(const std::string& name);
  std::optional<FileHandle> TryOpenRead(const std::string& name);
  FileHandle OpenStandardInput();
  void Write(FileHandle& file, std::string_view bytes);
  // Writes at a place in the file (pwrite), as a file made in place of
  // another goes back to fill in what it knows only at its end; the faults
  // count these writes too.
  void WriteAt(FileHandle& file, uint64_t at, std::string_view bytes);
  // Up to `size` bytes from a place in the file (pread); fewer at its end.
  size_t ReadAt(FileHandle& file, uint64_t at, char* into, size_t size);
  // One byte, or nullopt at the end of the file.
  std::optional<uint8_t> ReadByte(FileHandle& file);
  void Close(FileHandle& file);
  // What was written reaches the disk itself (fsync).
  void Sync(FileHandle& file);
  // The directory holding the file reaches the disk: a file made or renamed
  // there keeps its name after a power cut. A failure is reported under the
  // file's name.
  void SyncDirectoryOf(const std::string& name);
  void Erase(const std::string& name);
  // Cuts the file to its first `size` bytes.
  void Truncate(const std::string& name, uint64_t size);
  // Puts `from` in the place of `to` in one step (a replacement never
  // leaves half a file under `to`).
  void Rename(const std::string& from, const std::string& to);
  // Gives `to` the owner and permissions `from` has; an owner that cannot be
  // kept ends the run with the reason.
  void CopyPermissions(const std::string& from, const std::string& to);
  // The whole file; a failure ends the run like any other.
  std::string ReadWhole(const std::string& name);
  // The file's last `most` bytes (all of a shorter one), its whole length
  // in `file_bytes`: a regular file is read from there, anything else
  // streamed through, keeping only what may still be among the last ones.
  std::string ReadTail(const std::string& name, size_t most, uint64_t& file_bytes);

  // Takes the advisory lock on the file of that name for as long as this
  // file system lives (or until Unlock), creating the file empty when
  // `create` and it is not there. False only when another holder has it;
  // a file that cannot be opened has no lock to take (true), and the
  // operation that needs it reports the failure. Taking it again for the
  // same name moves the lock to the file now under that name.
  bool Lock(const std::string& name, bool create);
  void Unlock(const std::string& name);
  // The same for a file just opened (one made beside the name, to take it
  // with Rename): the lock is held before the file has the name. False
  // when it cannot be taken.
  bool LockOpened(const std::string& name, const FileHandle& file);

  // A new, empty file with a unique name beside `name` (NAME, `marker`,
  // six random letters: NAME.XXXXXX by default), set
  // in `temporary`, for writing a file whole before it takes its name with
  // Rename; its permissions are a new file's (the umask applied). Errors
  // while writing it are reported under `name`.
  FileHandle CreateBeside(const std::string& name, std::string& temporary, std::string_view marker = ".");

  // Tests: fault injection and a stand-in for standard input.
  FileFaults faults;
  std::optional<std::string> standard_input;

  std::string PathOf(const std::string& name) const;
  // The host's name for the file (UTF-8), as messages show it.
  std::string HostName(const std::string& name) const;

 private:
  struct HeldLock {
    std::string name;
    int fd;
  };

  [[noreturn]] void Fail(const char* operation, const std::string& name, int error) const;
  [[noreturn]] void FailNotRegular(const char* operation, const std::string& name, mode_t mode) const;
  int OpenForWriting(const char* operation, const std::string& name, int flags, mode_t mode);
  // Write and WriteAt: at the file's position when `at` is negative.
  void WriteSome(FileHandle& file, int64_t at, std::string_view bytes);
  // fsync, with the injected fault; false with errno set on a failure that
  // matters (a device or file system that cannot keep data has none).
  bool SyncDescriptor(int fd);

  int dir_fd_ = -100;  // AT_FDCWD
  std::string directory_;
  FileNames names_;
  long writes_ = 0;
  long syncs_ = 0;
  std::vector<HeldLock> locks_;
};

}  // namespace ansireel

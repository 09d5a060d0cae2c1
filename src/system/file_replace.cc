#include "system/file_replace.h"

#include "system/program_end.h"

namespace ansireel {

namespace {

// Pieces are gathered to this size before they are written.
constexpr size_t kWriteBytes = 256 * 1024;

}  // namespace

void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes, std::string_view marker) {
  WriteFileStreamed(files, name, [bytes](const FileBytesWriter& write) { write(bytes); }, marker);
}

void WriteFileStreamed(FileSystem& files, const std::string& name,
                       const std::function<void(const FileBytesWriter&)>& produce, std::string_view marker) {
  WriteFileByHandle(
      files, name,
      [&](FileHandle& file, const std::string&) {
        std::string pending;
        produce([&](std::string_view bytes) {
          if (pending.size() + bytes.size() < kWriteBytes) {
            pending.append(bytes);
            return;
          }
          if (!pending.empty()) files.Write(file, pending);
          pending.clear();
          if (bytes.size() >= kWriteBytes) files.Write(file, bytes);
          else pending.assign(bytes);
        });
        if (!pending.empty()) files.Write(file, pending);
      },
      marker);
}

void WriteFileByHandle(FileSystem& files, const std::string& name,
                       const std::function<void(FileHandle& file, const std::string& temporary)>& write,
                       std::string_view marker) {
  files.RequireRegular("write", name);
  std::string fresh;
  FileHandle file = files.CreateBeside(name, fresh, marker);
  try {
    if (files.Exists(name)) files.CopyPermissions(name, fresh);
    write(file, fresh);
    files.Sync(file);
    files.Close(file);
    // Checked again at the last moment: what is under the name now is what
    // the rename replaces.
    files.RequireRegular("write", name);
    files.Rename(fresh, name);
  } catch (...) {
    try {
      files.Close(file);
      files.Erase(fresh);
    } catch (const ProgramEnd&) {
      // The first failure is the one to report.
    }
    throw;
  }
  // The rename itself reaches the disk.
  files.SyncDirectoryOf(name);
}

}  // namespace ansireel

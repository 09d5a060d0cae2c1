/*
 * Both public functions pass Replace a writer callback, and it runs the steps in a fixed order:
 * create, copy permissions, write, sync, close, rename, sync the directory.
 */
#include "platform/file_replace.h"

#include "platform/program_end.h"

namespace ansireel {

namespace {

void Replace(FileSystem& files, const std::string& name, const std::string& temporary,
             const std::function<void(FileHandle&, const std::string&)>& write) {
  std::string fresh = temporary;
  FileHandle file = fresh.empty() ? files.CreateBeside(name, fresh) : files.CreateNew(fresh);
  try {
    if (files.Exists(name)) files.CopyPermissions(name, fresh);
    write(file, fresh);
    // The data must be on disk before the rename, or a power cut could leave the name on an
    // unwritten file.
    files.Sync(file);
    files.Close(file);
    files.Rename(fresh, name);
  } catch (const ProgramEnd&) {
    try {
      // After a failed rename the handle is already closed, and this second Close does nothing.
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

}  // namespace

void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes, const std::string& temporary) {
  Replace(files, name, temporary, [&](FileHandle& file, const std::string&) { files.Write(file, bytes); });
}

void WriteFileStreamed(FileSystem& files, const std::string& name,
                       const std::function<void(FileHandle& file, const std::string& temporary)>& write) {
  Replace(files, name, {}, write);
}

}  // namespace ansireel

#include "system/file_replace.h"

#include "system/program_end.h"

namespace ansireel {

void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes, const std::string& temporary) {
  std::string fresh = temporary;
  FileHandle file = fresh.empty() ? files.CreateBeside(name, fresh) : files.CreateNew(fresh);
  try {
    if (files.Exists(name)) files.CopyPermissions(name, fresh);
    files.Write(file, bytes);
    files.Sync(file);
    files.Close(file);
    files.Rename(fresh, name);
  } catch (const ProgramEnd&) {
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

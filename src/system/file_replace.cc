#include "system/file_replace.h"

#include "system/program_end.h"

namespace ansireel {

void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes, std::string_view marker) {
  files.RequireRegular("write", name);
  std::string fresh;
  FileHandle file = files.CreateBeside(name, fresh, marker);
  try {
    if (files.Exists(name)) files.CopyPermissions(name, fresh);
    files.Write(file, bytes);
    files.Sync(file);
    files.Close(file);
    // Checked again at the last moment: what is under the name now is what
    // the rename replaces.
    files.RequireRegular("write", name);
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

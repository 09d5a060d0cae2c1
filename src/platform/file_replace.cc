#include "platform/file_replace.h"

#include "platform/program_end.h"

namespace ansireel {

void WriteInPlaceOf(FileSystem& files, const std::string& name, FileHandle& file, const std::string& temporary,
                    std::string_view bytes, bool keep_permissions) {
  try {
    files.Write(file, bytes);
    files.Close(file);
    if (keep_permissions) files.CopyPermissions(name, temporary);
    files.Rename(temporary, name);
  } catch (const ProgramEnd&) {
    try {
      files.Close(file);
      files.Erase(temporary);
    } catch (const ProgramEnd&) {
      // The first failure is the one to report.
    }
    throw;
  }
}

}  // namespace ansireel

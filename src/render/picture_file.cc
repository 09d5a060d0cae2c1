/*
 * Creates, writes, closes and renames in that order, so the name changes hands only after a Close
 * that raised no ProgramEnd.
 */
#include "render/picture_file.h"

#include "platform/program_end.h"

namespace ansireel {

void WritePictureFile(FileSystem& files, const std::string& name, std::string_view bytes) {
  std::string temporary;
  FileHandle file = files.CreateBeside(name, temporary);
  try {
    files.Write(file, bytes);
    files.Close(file);
    files.Rename(temporary, name);
  } catch (const ProgramEnd&) {
    try {
      files.Close(file);
      files.Erase(temporary);
    } catch (const ProgramEnd&) {
      // The first failure is the one to report.
    }
    // Passes on the ProgramEnd of the outer try, not one from the cleanup.
    throw;
  }
}

}  // namespace ansireel

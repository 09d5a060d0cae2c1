// Writes a finished picture under its name all at once: the bytes go to a
// temporary file beside it, which takes the name only when it is complete,
// so a failed run never leaves half a picture (nor spoils an older one).
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ansireel {

// A failure ends the run with the editor's I/O report (ProgramEnd), the
// temporary file removed.
void WritePictureFile(FileSystem& files, const std::string& name, std::string_view bytes);

}  // namespace ansireel

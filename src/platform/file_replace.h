// Writes a file under its name all at once: the bytes go to a temporary file
// beside it, reach the disk, and the temporary file takes the name in one
// rename, which reaches the disk too. A failed run, or a power cut at any
// moment, leaves the old file or the new one, never half a file nor an
// empty one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ansireel {

// `temporary` names the file written first; empty: a unique NAME.XXXXXX.
// It is never a file already there. The new file keeps the permissions of
// the one it replaces; a file that is new gets the usual ones (the umask
// applied). A failure ends the run with the editor's I/O report
// (ProgramEnd), the temporary file removed.
void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes,
                    const std::string& temporary = {});

// The same for a file written in pieces as it is made: `write` writes the
// temporary file (its name in `temporary`, open in `file`) through `files`;
// a ProgramEnd it throws removes the temporary file and goes on.
void WriteFileStreamed(FileSystem& files, const std::string& name,
                       const std::function<void(FileHandle& file, const std::string& temporary)>& write);

}  // namespace ansireel

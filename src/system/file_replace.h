// Writes a file under its name all at once: the bytes go to a temporary file
// beside it, reach the disk, and the temporary file takes the name in one
// rename, which reaches the disk too. A failed run, or a power cut at any
// moment, leaves the old file or the new one, never half a file nor an
// empty one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "system/file_system.h"

namespace ansireel {

// The temporary file is NAME + `marker` + six random letters, never a file
// already there. Only a regular file is replaced: a link, a directory, a
// FIFO or a device under the name is refused with a line naming it. The
// new file keeps the owner and permissions of the one it replaces (an
// owner that cannot be kept is refused with the reason); a file that is
// new gets the usual ones (the umask applied). A failure ends the run with
// the editor's I/O report (ProgramEnd) naming the file, the temporary file
// removed.
void WriteFileWhole(FileSystem& files, const std::string& name, std::string_view bytes,
                    std::string_view marker = ".");

// The same for a file made as it is written: `produce` gives the bytes to
// the writer it is handed, piece by piece (they reach the file in large
// writes). Whatever `produce` throws leaves no file under either name.
using FileBytesWriter = std::function<void(std::string_view bytes)>;
void WriteFileStreamed(FileSystem& files, const std::string& name,
                       const std::function<void(const FileBytesWriter&)>& produce, std::string_view marker = ".");
// The same for a writer that needs the temporary file itself, to write at
// positions and read back (a video's muxer does): `write` gets its handle
// and its name.
void WriteFileByHandle(FileSystem& files, const std::string& name,
                       const std::function<void(FileHandle& file, const std::string& temporary)>& write,
                       std::string_view marker = ".");

}  // namespace ansireel

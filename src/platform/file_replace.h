// A file written whole before it takes its name: the bytes go into a new
// file beside it, which is put in the place of the old one in one step, so a
// failure leaves the old file as it was and no half-written one behind.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace ansireel {

// Writes `bytes` into `file` (just created as `temporary`, beside `name`)
// and puts it in the place of `name`, first giving it the permissions
// `name` has when `keep_permissions`. A failure removes the new file and
// ends the run with the first failure's report (ProgramEnd).
void WriteInPlaceOf(FileSystem& files, const std::string& name, FileHandle& file, const std::string& temporary,
                    std::string_view bytes, bool keep_permissions);

}  // namespace ansireel

// `ansireel render FILE -o OUT ...`: a PNG picture, an animated GIF, a
// self-contained web page or a video of any ANSI file, from the replay engine.
#pragma once

#include <string>
#include <vector>

#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

// `arguments` are those after "render"; `faults` make the writing of OUT
// fail (tests). The status, and the one line for standard error.
ProgramEnd RunRenderCommand(const std::vector<std::string>& arguments, const FileFaults& faults = {});

}  // namespace ansireel

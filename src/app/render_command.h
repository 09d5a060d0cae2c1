// `ansireel render FILE -o OUT ...`: a PNG picture, an animated GIF or a
// self-contained web page of any ANSI file, from the replay engine.
#pragma once

#include <string>
#include <vector>

#include "platform/program_end.h"

namespace ansireel {

// `arguments` are those after "render". The status, and the one line for
// standard error.
ProgramEnd RunRenderCommand(const std::vector<std::string>& arguments);

}  // namespace ansireel

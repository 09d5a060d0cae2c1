// `ansireel render FILE -o OUT ...`: a PNG picture, an animated GIF, a
// self-contained web page or a video of any ANSI file, from the replay engine.
#pragma once

#include <string>
#include <vector>

#include "system/file_system.h"

namespace ansireel {

struct RenderOutcome {
  int status = 0;
  std::string report;  // one line for standard error; usage text included
};

// `arguments` are those after "render"; `faults` make the writing of OUT
// fail (tests).
RenderOutcome RunRenderCommand(const std::vector<std::string>& arguments, const FileFaults& faults = {});

}  // namespace ansireel

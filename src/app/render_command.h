// `ansireel render FILE -o OUT ...`: a PNG picture, an animated GIF or a
// self-contained web page of any ANSI file, from the replay engine.
#pragma once

#include <string>
#include <vector>

namespace ansireel {

struct RenderOutcome {
  int status = 0;
  std::string report;  // one line for standard error; usage text included
};

// `arguments` are those after "render".
RenderOutcome RunRenderCommand(const std::vector<std::string>& arguments);

}  // namespace ansireel

// `--colours 16|256|truecolor`, the same in the editor and `play`.
#pragma once

#include <optional>

#include "app/command_line.h"
#include "terminal/colour_depth.h"

namespace ansireel {

// The lambda keeps a reference to colours, so that variable must outlive every parse by cli. An
// unknown name leaves it empty, even after an earlier valid --colours. The values text has no
// spaces, so v holds exactly one word.
inline void AddColoursOption(CommandLine& cli, std::optional<ColourDepth>& colours) {
  cli.Add({.name = "--colours",
           .values = "16|256|truecolor",
           .help = "the 16 ANSI colours, the nearest of 256, or the VGA colours exactly",
           .fallback = "what COLORTERM, TERM or the terminal say",
           .take = [&colours](const std::vector<std::string>& v) {
             colours = ColourDepthNamed(v[0]);
             return colours.has_value();
           },
           .problem = "--colours needs 16, 256 or truecolor"});
}

}  // namespace ansireel

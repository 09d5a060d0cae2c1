// A whole run of the editor in the terminal the program was started in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/recording_options.h"
#include "app/terminal_run.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"

namespace ansireel {

struct TerminalOptions {
  bool sound = true;
  std::string directory;  // working directory for the files; empty: current
  RecordingOptions recording;
  std::optional<Charset> charset;         // unset: the locale's, which must be UTF-8
  std::optional<ColourDepth> colours;     // unset: what the terminal is found to show
  std::vector<std::string> font_folders;  // where the font browser finds TheDraw fonts
};

ProgramEnd RunInTerminal(const TerminalOptions& options);

}  // namespace ansireel

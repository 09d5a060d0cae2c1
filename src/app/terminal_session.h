// A whole run of the editor in the terminal the program was started in.
#pragma once

#include <string>

#include "app/terminal_run.h"

namespace ansireel {

struct TerminalOptions {
  bool sound = true;
  std::string directory;  // working directory for the files; empty: current
};

TerminalOutcome RunInTerminal(const TerminalOptions& options);

}  // namespace ansireel

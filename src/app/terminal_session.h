// A whole run in the terminal the program was started in: the terminal
// taken over, the editor run, the terminal given back on every way out.
#pragma once

#include <optional>
#include <string>

#include "terminal/charset.h"

namespace ansireel {

struct TerminalOptions {
  bool sound = true;
  std::string directory;  // working directory for the files; empty: current
  std::optional<Charset> charset;  // unset: the locale's, which must be UTF-8
};

struct TerminalOutcome {
  int status = 0;
  std::string report;  // for standard error, once the terminal is given back
};

TerminalOutcome RunInTerminal(const TerminalOptions& options);

}  // namespace ansireel

// The editor's own command line: `ansireel [OPTIONS]` in the terminal, or
// `ansireel --script FILE [OPTIONS]` headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ansireel {

// Runs the editor; `words` are the arguments after the program's name.
// `version` is what --version says. Returns the exit status; messages go to standard error.
int RunEditorCommand(const std::vector<std::string>& words, std::string_view version);

}  // namespace ansireel

// The editor's --fonts DIR (repeatable): folders of TheDraw fonts searched
// before $ANSIREEL_FONTS, $XDG_DATA_HOME/ansireel/fonts and the installed
// share/ansireel/fonts. Both the terminal and the headless run take it.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

namespace ansireel {

// Declares `--fonts DIR`, each given onto `folders`.
void AddFontsOption(CommandLine& cli, std::vector<std::string>& folders);

// The whole search path for this process: the folders given, then those of
// its environment, then share/ansireel/fonts beside the program's bin/.
std::vector<std::string> EditorFontFolders(const std::vector<std::string>& given);

}  // namespace ansireel

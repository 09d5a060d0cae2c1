// The TheDraw fonts a run can use: every .TDF file under the search
// folders (subfolders too), each font of each file one entry, and a font
// read again from its file when it is shown or taken.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fonts/tdf_fonts_state.h"
#include "formats/tdf_font.h"

namespace ansireel {

// The search folders in order: those given (--fonts), then each folder of
// $ANSIREEL_FONTS (separated by ':'), $XDG_DATA_HOME/ansireel/fonts (or
// $HOME/.local/share/ansireel/fonts) and the installed one. `environment`
// gives a variable's value, or null when it is not set.
std::vector<std::string> TdfFontFolders(const std::vector<std::string>& given,
                                        const std::function<const char*(const char*)>& environment,
                                        const std::string& installed);

// Every font of every .tdf file (any case) under the folders, files in
// name order within each folder; files and fonts that cannot be used are
// entries with their refusal line. A folder that does not exist is skipped.
std::vector<TdfFontEntry> ListTdfFonts(const std::vector<std::string>& folders);

// The entry's font read from its file; nullopt with `problem` set when the
// file is gone, changed or damaged there.
std::optional<TdfFont> LoadTdfFont(const TdfFontEntry& entry, std::string* problem);

// Whether the entry's file or font name holds `filter`, in any case.
bool TdfEntryMatches(const TdfFontEntry& entry, const std::string& filter);

}  // namespace ansireel

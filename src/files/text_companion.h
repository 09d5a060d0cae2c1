// The text companion NAME.TXT: rows of 79 characters and CR LF, the rows
// that scrolled off the top first (scrolling mode writes those).
#pragma once

#include <string>

#include "core/editor.h"

namespace ansireel {

// The columns of a canvas row the text companion keeps.
inline constexpr int kCompanionColumns = 79;

// A canvas row as a line of the text companion, CR LF included.
std::string CompanionLine(const Editor& ed, int row);

// The canvas rows still on the screen, at exit; closes the file.
void ExportText(Editor& ed);

}  // namespace ansireel

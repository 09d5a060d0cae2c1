// The font browser: an overlay, like the menus, listing every TheDraw font
// of the search folders (read when it first opens) with the selected one's
// sample drawn in it. It writes nothing to the art file.
//
//   row 1       title, the filter typed, how many fonts match
//   row 2       the columns: file, font, type, height
//   rows 3-12   the list, the selected font picked out
//   row 13      the selected font: type, height, spacing, glyphs, outline
//               style; or why it cannot be used
//   rows 14-25  its sample, "AaBb12", in its own colours or the pen's
//
// Up, Down, PgUp, PgDn, Home and End move; typed characters filter
// (Backspace takes one back), Tab steps an outline font's style, Return
// takes the selected font (the first match of a new filter) and starts
// drawing with it, Esc leaves.
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"

namespace ansireel {

inline constexpr std::string_view kTdfSampleText = "AaBb12";

// The Fonts key (Ctrl-A t): the browser, then the font taken, if any.
void OpenFontBrowser(Editor& ed);

// The entries a filter leaves, as indexes into ed.tdf.entries.
std::vector<int> MatchingEntries(const Editor& ed);

}  // namespace ansireel

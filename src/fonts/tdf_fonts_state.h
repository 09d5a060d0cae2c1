// What the editor keeps of the TheDraw fonts for a run: the folders they
// come from, the list the font browser read from them when it first
// opened, where the browser stood, and the font taken with its outline
// style.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/tdf_font.h"

namespace ansireel {

// One font of the list, or a file or font that could not be used (its
// `refusal` says why, in one line).
struct TdfFontEntry {
  std::string path;  // as opened
  std::string file;  // as shown: the path below its folder
  int index = 0;
  std::string name;
  TdfFontType type = TdfFontType::kColour;
  int height = 0;
  std::string refusal;

  bool usable() const { return refusal.empty(); }
};

struct TdfFontsState {
  // Searched in this order; set at start from --fonts, $ANSIREEL_FONTS,
  // $XDG_DATA_HOME and the installed folder.
  std::vector<std::string> folders;
  bool listed = false;
  std::vector<TdfFontEntry> entries;

  // The browser, as it was left.
  std::string filter;
  int selected = 0;  // an index into entries
  int outlineStyle = 0;

  // The font taken, and the entry it came from.
  std::optional<TdfFont> font;
  std::string fontFile;
};

}  // namespace ansireel

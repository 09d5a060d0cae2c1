// What the letter fonts keep while a font is open: the row being stamped,
// the glyph box and the user-character font's runs.
#pragma once

#include <cstdint>
#include <string>

#include "core/short_string.h"

namespace ansireel {

struct LetterFontState {
  ShortString<20> rowBuffer;
  int16_t glyphColumn = 1;
  int16_t boxRows = 0;
  int16_t boxColumns = 0;
  std::string userRuns[4];  // 2, 3, 4 and 5 copies of the selected character
};

}  // namespace ansireel

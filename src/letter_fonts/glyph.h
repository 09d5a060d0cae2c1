// A glyph of a font: its key, its advance and its rows from the top, each row
// written as the code page 437 shapes it stamps.
//
// In a letter font every cell of every row is written, blanks included, and
// the advance is the length of the last row. In an overlay font a row marks
// the cells it leaves alone with '.', and in the user-character font 'x'
// stands for the selected character; the pieces of a row are its runs of
// written cells.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "system/cp437.h"

namespace ansireel {

enum class FontFamily { kLetter, kOverlay };

inline constexpr int kMaxGlyphRows = 7;
inline constexpr int kMaxGlyphRowLength = 20;  // the capacity of rowBuffer
inline constexpr uint8_t kUnwrittenCell = '.';
inline constexpr uint8_t kSelectedCharacterMark = 'x';

using GlyphRow = Cp437Text<kMaxGlyphRowLength>;

struct Glyph {
  char key = 0;
  uint8_t advance = 0;
  std::array<GlyphRow, kMaxGlyphRows> rows{};
};

// The checks every table passes at compile time: keys unique; exactly
// `height` rows, none empty; a letter glyph advances by its last row.
constexpr bool GlyphTableIsSound(std::span<const Glyph> glyphs, int height, FontFamily family) {
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    for (size_t j = 0; j < i; ++j) {
      if (glyphs[j].key == g.key) return false;
    }
    for (int r = 0; r < kMaxGlyphRows; ++r) {
      if ((r < height) != (g.rows[r].size() > 0)) return false;
    }
    if (family == FontFamily::kLetter && g.advance != g.rows[height - 1].size()) return false;
    if (g.advance == 0) return false;
  }
  return true;
}

}  // namespace ansireel

// Samples of a font written straight into a text page, for the screens that
// show the fonts: the same glyph tables the fonts stamp, nothing recorded.
#pragma once

#include <cstdint>
#include <string_view>

#include "letter_fonts/font_descriptor.h"
#include "pc/text_screen.h"

namespace ansireel {

// Stamps the glyphs of `text` in `font` with their top-left cell at
// (column, row), every written cell in `attribute`; returns the column where
// a following glyph would start. The case rule applies; a key without a
// glyph stamps nothing; Space writes blanks in a letter font and skips a
// column in an overlay font. Overlay fonts leave their '.' cells alone and
// draw 'x' as `selected_character`. Cells right of column 80 run on into the
// next row, as the console wraps them.
int StampSample(TextScreen& screen, const FontDescriptor& font, int column, int row, std::string_view text,
                uint8_t attribute, uint8_t selected_character = 219);

}  // namespace ansireel

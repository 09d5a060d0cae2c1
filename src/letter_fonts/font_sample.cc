/*
 * Writes a line of text into a page in a font's glyphs, carrying a running column from each
 * character to the next.
 */
#include "letter_fonts/font_sample.h"

namespace ansireel {

namespace {

void StampGlyphCells(TextScreen& screen, const FontDescriptor& font, const Glyph& glyph, int column, int row,
                     uint8_t attribute, uint8_t selected_character) {
  const bool overlay = font.family == FontFamily::kOverlay;
  for (int r = 0; r < font.height; ++r) {
    const GlyphRow& cells = glyph.rows[r];
    for (size_t i = 0; i < cells.size(); ++i) {
      uint8_t ch = cells[i];
      if (overlay && ch == kUnwrittenCell) continue;
      if (font.userCharacter && ch == kSelectedCharacterMark) ch = selected_character;
      screen.PutCell(CellIndexOf(column + static_cast<int>(i), row + r), ch, attribute);
    }
  }
}

}  // namespace

int StampSample(TextScreen& screen, const FontDescriptor& font, int column, int row, std::string_view text,
                uint8_t attribute, uint8_t selected_character) {
  for (char c : text) {
    const uint8_t key = FoldKey(font, static_cast<uint8_t>(c));
    if (key == ' ') {
      if (font.family == FontFamily::kLetter) {
        for (int r = 0; r < font.height; ++r) screen.PutCell(CellIndexOf(column, row + r), ' ', attribute);
      }
      ++column;
    } else if (const Glyph* glyph = FindGlyph(font, key)) {
      StampGlyphCells(screen, font, *glyph, column, row, attribute, selected_character);
      // The advance, not the row length, places the next glyph. In the P font the middle row of 6
      // has five cells for an advance of 4, so its last blank falls in the next glyph's first
      // column, where a letter that follows writes over it.
      column += glyph->advance;
    }
  }
  return column;
}

}  // namespace ansireel

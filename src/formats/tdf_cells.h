// What a TheDraw font's stored cells draw: a colour font's cells in their
// own colours, a block font's characters in the pen colours (0xFF, the hard
// blank, as a space), an outline font's letters 'A' to 'Q' turned into line
// and block characters by one of the outline styles. The editor's stamping,
// the font browser's sample and `ansireel font` all draw through here.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "formats/tdf_font.h"

namespace ansireel {

inline constexpr int kOutlineStyleCount = 19;

struct TdfDrawnCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // a colour font's own; unused when `pen`
  bool pen = false;          // drawn in the pen colours
};

// The cell a stored cell draws, in `outline_style` (0 to 18) for an outline
// font.
TdfDrawnCell DrawnCell(TdfFontType type, TdfCell cell, int outline_style);

// Columns a letter takes: its width and the font's spacing.
int Advance(const TdfFont& font, const TdfGlyph& glyph);
// Columns a space takes: half the widest glyph, and at least one.
int SpaceAdvance(const TdfFont& font);

// Every cell of a glyph, with its offset from the glyph's top-left cell,
// row by row, descender rows included.
using TdfCellSink = std::function<void(int column_offset, int row_offset, const TdfDrawnCell&)>;
void ForEachCell(const TdfFont& font, const TdfGlyph& glyph, int outline_style, const TdfCellSink& sink);

// `text` laid out on one line from column offset 0: each letter's glyph
// where it stands, spaces as gaps, missing glyphs skipped. Returns the
// columns the line takes (without the spacing after its last letter).
int ForEachCellOfLine(const TdfFont& font, std::string_view text, int outline_style, const TdfCellSink& sink);
// The columns ForEachCellOfLine would take.
int LineWidth(const TdfFont& font, std::string_view text);

}  // namespace ansireel

/*
 * Turns a font's stored cells into the cells to draw, and lays out a line of text with them.
 * ForEachCellOfLine walks the text with a running column and hands each glyph to ForEachCell,
 * which passes every stored cell through DrawnCell to the caller's sink. LineWidth runs the same
 * walk without a sink, so measuring and drawing can't disagree.
 */
#include "formats/tdf_cells.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace ansireel {

namespace {

constexpr uint8_t kHardBlank = 0xFF;

// clang-format off
// The shapes of the outline letters A to Q, one style a row. O, P and Q
// (and '@') are blanks.
constexpr std::array<Cp437Text<17>, kOutlineStyleCount> kOutlineStyles = {{
    // ABCDEFGHIJKLMNOPQ
    "──││┌┐┌┐└┘└┘┤├   ",  // 0
    "═─││╒╕┌┐╘╛└┘╡├   ",  // 1
    "─═││┌┐╒╕└┘╘╛┤╞   ",  // 2
    "══││╒╕╒╕╘╛╘╛╡╞   ",  // 3
    "──║│╓┐┌╖└╜╙┘╢├   ",  // 4
    "═─║│╔╕┌╖╘╝╙┘╣├   ",  // 5
    "─═║│╓┐╒╗└╜╚╛╢╞   ",  // 6
    "══║│╔╕╒╗╘╝╚╛╣╞   ",  // 7
    "──│║┌╖╓┐╙┘└╜┤╟   ",  // 8
    "═─│║╒╗╓┐╚╛└╜╡╟   ",  // 9
    "─═│║┌╖╔╕╙┘╘╝┤╠   ",  // 10
    "══│║╒╗╔╕╚╛╘╝╡╠   ",  // 11
    "──║║╓╖╓╖╙╜╙╜╢╟   ",  // 12
    "═─║║╔╗╓╖╚╝╙╜╣╟   ",  // 13
    "─═║║╓╖╔╗╙╜╚╝╢╠   ",  // 14
    "══║║╔╗╔╗╚╝╚╝╣╠   ",  // 15
    "▄▄██▄▄▄▄██████   ",  // 16
    "▀▀██████▀▀▀▀██   ",  // 17
    "▀▄▐▌▐▌▄▄▀▀▐▌██   ",  // 18
}};
// clang-format on
static_assert(kOutlineStyles[0].size() == 17 && kOutlineStyles[18].size() == 17);

}  // namespace

TdfDrawnCell DrawnCell(TdfFontType type, TdfCell cell, int outline_style) {
  switch (type) {
    case TdfFontType::kColour: return {cell.character, cell.attribute, false};
    case TdfFontType::kBlock: return {cell.character == kHardBlank ? uint8_t{' '} : cell.character, 0x07, true};
    case TdfFontType::kOutline: {
      // A style out of range is brought to the nearest end, as it indexes the table below.
      const int style = std::clamp(outline_style, 0, kOutlineStyleCount - 1);
      const uint8_t c = cell.character;
      // In style 5 the letter 'E' is entry 4 of its row, '╔'.
      if (c >= 'A' && c <= 'Q') return {kOutlineStyles[static_cast<size_t>(style)][c - 'A'], 0x07, true};
      if (c == '@') return {' ', 0x07, true};
      return {c, 0x07, true};
    }
  }
  return {cell.character, 0x07, true};
}

int Advance(const TdfFont& font, const TdfGlyph& glyph) { return glyph.width + font.spacing; }

// Rounded up: a widest glyph of 7 gives 4 columns, and a font without glyphs still gives 1.
int SpaceAdvance(const TdfFont& font) { return std::max(1, (font.WidestGlyph() + 1) / 2); }

void ForEachCell(const TdfFont& font, const TdfGlyph& glyph, int outline_style, const TdfCellSink& sink) {
  for (size_t r = 0; r < glyph.rows.size(); ++r) {
    const std::vector<TdfCell>& row = glyph.rows[r];
    for (size_t i = 0; i < row.size(); ++i) {
      sink(static_cast<int>(i), static_cast<int>(r), DrawnCell(font.type, row[i], outline_style));
    }
  }
}

int ForEachCellOfLine(const TdfFont& font, std::string_view text, int outline_style, const TdfCellSink& sink) {
  int column = 0;
  // Set only when a glyph is placed, so spaces at the end of the text don't count. Two letters of
  // width 5 with spacing 1 stand at 0 and 6 and give 11, while column has gone on to 12.
  int width = 0;
  for (const char c : text) {
    if (c == ' ') {
      column += SpaceAdvance(font);
      continue;
    }
    const TdfGlyph* glyph = font.GlyphFor(static_cast<uint8_t>(c));
    // A character the font lacks takes no columns at all.
    if (!glyph) continue;
    if (sink) {
      ForEachCell(font, *glyph, outline_style,
                  [&](int dc, int dr, const TdfDrawnCell& cell) { sink(column + dc, dr, cell); });
    }
    width = column + glyph->width;
    // A row may hold more cells than the glyph's declared width; the extra ones count as well.
    for (const auto& row : glyph->rows) width = std::max(width, column + static_cast<int>(row.size()));
    column += Advance(font, *glyph);
  }
  return width;
}

int LineWidth(const TdfFont& font, std::string_view text) { return ForEachCellOfLine(font, text, 0, nullptr); }

}  // namespace ansireel

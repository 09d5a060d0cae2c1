// The P font (Alt-P): single lines with half-block stems, three rows, capitals only.
// The middle row of 6 is one cell longer, the top row of 7 one cell longer, than
// the advance.
// Rows read as drawn, blanks included: every cell of every row is written.
#include "letter_fonts/glyphs/glyph_tables.h"

namespace ansireel {

namespace {

// clang-format off
constexpr Glyph kGlyphs[] = {
    // key advance rows from the top
    {',',  2, {"  ",     "  ",     "╕ "}},
    {'-',  3, {"   ",    "── ",    "   "}},
    {'.',  2, {"  ",     "  ",     "■ "}},
    {'0',  4, {"┌─┐ ",   "│/│ ",   "└─┘ "}},
    {'1',  3, {" ┐ ",    " │ ",    " ┴ "}},
    {'2',  4, {"┌─┐ ",   "┌─' ",   "└─┘ "}},
    {'3',  4, {"──┐ ",   " ─┤ ",   "──┘ "}},
    {'4',  4, {"┌   ",   "└─┼ ",   "  ┘ "}},
    {'5',  4, {"┌─┐ ",   "└─┐ ",   "└─┘ "}},
    {'6',  4, {"┌─┐ ",   "├─┐  ",  "└─┘ "}},
    {'7',  3, {"──┐ ",   " │ ",    " ┴ "}},
    {'8',  4, {"┌─┐ ",   "├─┤ ",   "└─┘ "}},
    {'9',  4, {"┌─┐ ",   "└─┤ ",   "└─┘ "}},
    {'A',  5, {"┌┬─┐ ",  "▐▌─┤ ",  "┴┴ ┴ "}},
    {'B',  5, {"┌┬─┐ ",  "▐▌─┤ ",  "┴┴─┘ "}},
    {'C',  5, {"┌┬─┐ ",  "▐▌   ",  "└┴─┘ "}},
    {'D',  5, {"┬┬─┐ ",  "▐▌ │ ",  "┴┴─┘ "}},
    {'E',  5, {"┬┬─┐ ",  "▐▌─  ",  "┴┴─┘ "}},
    {'F',  5, {"┬┬─┐ ",  "▐▌─  ",  "┴┴   "}},
    {'G',  5, {"┌┬─┐ ",  "▐▌ _ ",  "└┴─┘ "}},
    {'H',  5, {"┬┬ ┬ ",  "▐▌─┤ ",  "┴┴ ┴ "}},
    {'I',  3, {"┬┬ ",    "▐▌ ",    "┴┴ "}},
    {'J',  5, {"  ┬┬ ",  "  ▐▌ ",  "└─┴┴ "}},
    {'K',  5, {"┬┬ , ",  "▐▌<  ",  "┴┴ └ "}},
    {'L',  5, {"┌┬   ",  "▐▌   ",  "└┴─┘ "}},
    {'M',  5, {"┌┬┬┬ ",  "▐▌▌│ ",  "┴┴ ┴ "}},
    {'N',  5, {"┌┬┐┬ ",  "▐▌││ ",  "┴┴└┘ "}},
    {'O',  5, {"┌┬─┐ ",  "▐▌ │ ",  "└┴─┘ "}},
    {'P',  5, {"┌┬─┐ ",  "▐▌─┘ ",  "┴┴   "}},
    {'Q',  5, {"┌┬─┐ ",  "▐▌ │ ",  "└┴\\┘ "}},
    {'R',  5, {"┬┬─┐ ",  "▐▌┬┘ ",  "┴┴└─ "}},
    {'S',  5, {"┌┬─┐ ",  "└┴┬┐ ",  "└─┴┘ "}},
    {'T',  5, {"┌┬┬┐ ",  " ▐▌  ",  " ┴┴  "}},
    {'U',  5, {"┌┬ ┬ ",  "▐▌ │ ",  "└┴─┘ "}},
    {'V',  5, {"┌┬ ┬ ",  "▐▌ │ ",  " \\/  "}},
    {'W',  6, {"┌┬  ┬ ", "▐▌/\\│ ", "└┴  ┘ "}},
    {'X',  4, {"╥ ╥ ",   "▄▀▄ ",   "┘ └ "}},
    {'Y',  5, {"┌┬ ┬ ",  "▐▌_│ ",  " __│ "}},
    {'Z',  5, {"┌──▄ ",  " //  ",  "▀──┘ "}},
};
// clang-format on

static_assert(std::size(kGlyphs) == 39);
static_assert(GlyphTableIsSound(kGlyphs, 3, FontFamily::kLetter));

}  // namespace

std::span<const Glyph> PFontGlyphs() { return kGlyphs; }

}  // namespace ansireel

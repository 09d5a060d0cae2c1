// The N font (Alt-J): thin strokes of ASCII marks and half blocks, three rows,
// capitals only. The first two rows of the comma are one cell shorter than its
// advance; the cells to their right are not written.
// Rows read as drawn, blanks included: every cell of every row is written.
#include "letter_fonts/glyphs/glyph_tables.h"

namespace ansireel {

namespace {

// clang-format off
constexpr Glyph kGlyphs[] = {
    // key advance rows from the top
    {',',  3, {"  ",   "  ",   "■▌ "}},
    {'-',  3, {"   ",  "__ ",  "   "}},
    {'.',  2, {"  ",   "  ",   "■ "}},
    {'0',  4, {"__  ", "▌.▌ ", "▌_▌ "}},
    {'1',  2, {"_ ",   "▐ ",   "▐ "}},
    {'2',  4, {"__  ", "  ) ", "/__ "}},
    {'3',  4, {"__  ", " _■ ", "__■ "}},
    {'4',  4, {"_ _ ", "▐_▌ ", "  ▌ "}},
    {'5',  4, {"___ ", "▐_  ", "._▌ "}},
    {'6',  4, {" _  ", "▐_  ", "▐_■ "}},
    {'7',  4, {"__  ", "  ▌ ", "  ▌ "}},
    {'8',  4, {"__  ", "▌_▌ ", "▌_▌ "}},
    {'9',  4, {"__  ", "▌_▌ ", "__▌ "}},
    {'A',  4, {"__  ", "▐_▌ ", "▐ ▌ "}},
    {'B',  4, {"__  ", "▐_■ ", "▐_■ "}},
    {'C',  4, {"__  ", "▐ ` ", "▐_, "}},
    {'D',  4, {"__  ", "▐ ▌ ", "▐_■ "}},
    {'E',  4, {"___ ", "▐_  ", "▐__ "}},
    {'F',  4, {"___ ", "▐_  ", "▐   "}},
    {'G',  4, {"__  ", "▐ ` ", "▐_┐ "}},
    {'H',  4, {"_ _ ", "▐_▌ ", "▐ ▌ "}},
    {'I',  3, {"_  ",  "▐  ",  "▐  "}},
    {'J',  4, {"  _ ", "  ▐ ", "■_▐ "}},
    {'K',  3, {"_  ",  "▐/ ",  "▐\\ "}},
    {'L',  4, {"_   ", "▐   ", "▐__ "}},
    {'M',  4, {"_ _ ", "▐V▐ ", "▐ ▐ "}},
    {'N',  4, {"_ _ ", "▐\\▐ ", "▐\\▐ "}},
    {'O',  4, {"__  ", "▌ ▌ ", "▌_▌ "}},
    {'P',  4, {"__  ", "▐_▌ ", "▐   "}},
    {'Q',  4, {"___ ", "▐ ■ ", "▐_\\ "}},
    {'R',  4, {"__  ", "▐_▌ ", "▐\\_ "}},
    {'S',  4, {"__  ", "▐_` ", "._▌ "}},
    {'T',  4, {"___ ", " ▐  ", " ▐  "}},
    {'U',  4, {"_ _ ", "▐ ▐ ", "▐_▐ "}},
    {'V',  4, {"_ _ ", "▐ ▐ ", " \\■ "}},
    {'W',  4, {"_ _ ", "▐ ▐ ", "▐^▐ "}},
    {'X',  3, {"   ",  "\\/ ",  "/\\ "}},
    {'Y',  4, {"_ _ ", "▐ ▐ ", " ▐  "}},
    {'Z',  4, {"___ ", "  / ", "/__ "}},
};
// clang-format on

static_assert(std::size(kGlyphs) == 39);
static_assert(GlyphTableIsSound(kGlyphs, 3, FontFamily::kLetter));

}  // namespace

std::span<const Glyph> NFontGlyphs() { return kGlyphs; }

}  // namespace ansireel

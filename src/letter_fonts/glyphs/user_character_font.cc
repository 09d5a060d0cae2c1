// The user-character font (Alt-F7, Alt-F8): draws with the selected character,
// which stands as x in the rows; mostly the shapes of the F-2 font. The dash
// advances one column only.
// Rows read as drawn: '.' is a cell the glyph does not write, so the picture
// under it shows through; every other cell is written, left to right.
#include "letter_fonts/glyphs/glyph_tables.h"

namespace ansireel {

namespace {

// clang-format off
constexpr Glyph kGlyphs[] = {
    // key advance rows from the top
    {',',  3, {"..",       "..",       "..",       "..",       "xx"}},
    {'-',  1, {"......",   "......",   "xxxxxx",   "......",   "......"}},
    {'.',  3, {"..",       "..",       "..",       "..",       "xx"}},
    {'0',  7, {".xxxx.",   "xx..xx",   "xx..xx",   "xx..xx",   ".xxxx."}},
    {'1',  3, {"xx",       "xx",       "xx",       "xx",       "xx"}},
    {'2',  7, {"xxxxx.",   "...xx.",   ".xxx..",   "xx....",   "xxxxxx"}},
    {'3',  7, {"xxxxx",    "...xx",    "xxxxx",    "...xx",    "xxxxx"}},
    {'4',  7, {"xx..xx",   "xx..xx",   "xxxxxx",   "....xx",   "....xx"}},
    {'5',  7, {"xxxxxx",   "xx....",   "xxxxx.",   "....xx",   "xxxxx."}},
    {'6',  7, {".xxxx.",   "xx....",   "xxxxx.",   "xx..xx",   ".xxxx."}},
    {'7',  7, {"xxxxxx",   "....xx",   "...xx.",   "..xx..",   "..xx.."}},
    {'8',  7, {".xxxx.",   "xx..xx",   ".xxxx.",   "xx..xx",   ".xxxx."}},
    {'9',  8, {"xxxxxx",   "xx..xx",   "xxxxxx",   "....xx",   "xxxxxx"}},
    {'A',  7, {".xxxx.",   "xx..xx",   "xxxxxx",   "xx..xx",   "xx..xx"}},
    {'B',  7, {"xxxxx.",   "xx..xx",   "xxxxx.",   "xx..xx",   "xxxxx."}},
    {'C',  7, {".xxxx.",   "xx..xx",   "xx....",   "xx..xx",   ".xxxx."}},
    {'D',  7, {"xxxxx.",   "xx..xx",   "xx..xx",   "xx..xx",   "xxxxx."}},
    {'E',  7, {"xxxxxx",   "xx....",   "xxxxx.",   "xx....",   "xxxxxx"}},
    {'F',  7, {"xxxxxx",   "xx....",   "xxxxx.",   "xx....",   "xx...."}},
    {'G',  8, {".xxxxx.",  "xx.....",  "xx..xxx",  "xx...xx",  ".xxxxx."}},
    {'H',  7, {"xx..xx",   "xx..xx",   "xxxxxx",   "xx..xx",   "xx..xx"}},
    {'I',  3, {"xx",       "xx",       "xx",       "xx",       "xx"}},
    {'J',  7, {"....xx",   "....xx",   "....xx",   "xx..xx",   ".xxxx."}},
    {'K',  7, {"xx..xx",   "xx.xx.",   "xxxx..",   "xx.xx.",   "xx..xx"}},
    {'L',  7, {"xx....",   "xx....",   "xx....",   "xx....",   "xxxxxx"}},
    {'M',  9, {"xx....xx", "xxx..xxx", "xx.xx.xx", "xx.xx.xx", "xx....xx"}},
    {'N',  8, {"xxx..xx",  "xxxx.xx",  "xx.xxxx",  "xx..xxx",  "xx...xx"}},
    {'O',  7, {".xxxx.",   "xx..xx",   "xx..xx",   "xx..xx",   ".xxxx."}},
    {'P',  7, {"xxxxx.",   "xx..xx",   "xxxxx.",   "xx....",   "xx...."}},
    {'Q',  8, {".xxxx..",  "xx..xx.",  "xx..xx.",  "xx.xxxx",  ".xxxx.x"}},
    {'R',  7, {"xxxxxx",   "xx..xx",   "xxxx..",   "xx.xx.",   "xx.xxx"}},
    {'S',  7, {"xxxxxx",   "xx....",   "xxxxxx",   "....xx",   "xxxxxx"}},
    {'T',  7, {"xxxxxx",   "..xx..",   "..xx..",   "..xx..",   "..xx.."}},
    {'U',  7, {"xx..xx",   "xx..xx",   "xx..xx",   "xx..xx",   ".xxxx."}},
    {'V',  8, {"xx...xx",  "xx...xx",  ".xx.xx.",  ".xx.xx.",  "..xxx.."}},
    {'W',  9, {"xx....xx", "xx.xx.xx", "xx.xx.xx", "xxx..xxx", "xx....xx"}},
    {'X',  7, {"xx..xx",   ".xxxx.",   "..xx..",   ".xxxx.",   "xx..xx"}},
    {'Y',  9, {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...", "...xx..."}},
    {'Z',  7, {"xxxxxx",   "....xx",   "..xxx.",   ".xx...",   "xxxxxx"}},
};
// clang-format on

static_assert(std::size(kGlyphs) == 39);
static_assert(GlyphTableIsSound(kGlyphs, 5, FontFamily::kOverlay));

}  // namespace

std::span<const Glyph> UserCharacterFontGlyphs() { return kGlyphs; }

}  // namespace ansireel

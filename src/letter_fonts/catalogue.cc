// The catalogue of the seventeen fonts.
#include <array>

#include "letter_fonts/font_descriptor.h"
#include "letter_fonts/glyphs/glyph_tables.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

constexpr auto kLetter = FontFamily::kLetter;
constexpr auto kOverlay = FontFamily::kOverlay;

// The numbers of a record depend on one another. Box rows are the height minus 1, and row limit
// plus box rows is 23 in every record, so a glyph begun at the row limit ends on row 23. Column
// limit plus box columns is 79, or 80 for F-5 and F-6 (74 + 6), which keeps the right corner marks
// on the cursor's own row. The values are positional and must follow the field order of
// FontDescriptor.
std::array<FontDescriptor, 17> MakeCatalogue() {
  // Each entry: name, key, second key, banner; then family, height, box rows, box columns, column limit,
  // row limit, upper only, Return threshold T, line step S, scrolls on Return, draws with the selected
  // character, glyph table.
  // clang-format off
  return {{
      {"F-1",     kScanAltF1, 0,          " F-1  F O N T    UPPER ONLY   F-1 F O N T   ",
       kOverlay, 5, 4, 5, 74, 19, true,  15, 6, false, false, F1FontGlyphs()},
      {"F-2",     kScanAltF2, 0,          " F-2 F O N T     UPPER ONLY   F-2 F O N T   ",
       kOverlay, 5, 4, 5, 74, 19, true,  15, 6, false, false, F2FontGlyphs()},
      {"F-3",     kScanAltF3, 0,          " F-3 F O N T   UPPER ONLY   F-3 F O N T   ",
       kOverlay, 5, 4, 5, 74, 19, true,  15, 6, false, false, F3FontGlyphs()},
      {"F-4",     kScanAltF4, 0,          " F-4 F O N T   UPPER ONLY   F-4 F O N T   ",
       kOverlay, 5, 4, 5, 74, 19, true,  13, 6, false, false, F4FontGlyphs()},
      {"F-5",     kScanAltF5, 0,          " F-5 F O N T    UPPER ONLY   F-5 F O N T   ",
       kOverlay, 7, 6, 6, 74, 17, true,   9, 8, false, false, F5FontGlyphs()},
      {"F-6",     kScanAltF6, 0,          " F-6 F O N T   UPPER ONLY   F-6 F O N T   ",
       kOverlay, 7, 6, 6, 74, 17, true,   9, 8, false, false, F6FontGlyphs()},
      {"F-7_F-8", kScanAltF7, kScanAltF8, " F-7_F-8   UPPER ONLY   F-7_F-8   ",
       kOverlay, 5, 4, 5, 74, 19, true,  12, 6, false, true,  UserCharacterFontGlyphs()},
      {"Y",       kScanAltY,  0,          " Y FONT   UPPER CASE ONLY   Y FONT  ",
       kLetter,  3, 2, 3, 76, 21, true,  19, 3, true,  false, YFontGlyphs()},
      {"O",       kScanAltU,  0,          " O FONT   UPPER / LOWER   O FONT  ",
       kLetter,  3, 2, 3, 76, 21, false, 19, 3, true,  false, OFontGlyphs()},
      {"I",       kScanAltI,  0,          " I F O N T   UPPER / LOWER   I F O N T     ",
       kLetter,  3, 2, 2, 77, 21, false, 19, 3, true,  false, IFontGlyphs()},
      {"P",       kScanAltP,  0,          "   P F O N T    UPPER ONLY    P F O N T     ",
       kLetter,  3, 2, 3, 76, 21, true,  19, 3, true,  false, PFontGlyphs()},
      {"G",       kScanAltG,  0,          " G F O N T     UPPER ONLY    G F O N T   ",
       kLetter,  5, 4, 5, 74, 19, true,  13, 6, false, false, GFontGlyphs()},
      {"N",       kScanAltJ,  0,          " N FONT    UPPER ONLY   N FONT ",
       kLetter,  3, 2, 2, 77, 21, true,  19, 3, true,  false, NFontGlyphs()},
      {"K",       kScanAltK,  0,          " K F O N T    UPPER ONLY    K F O N T   ",
       kLetter,  5, 4, 6, 73, 19, true,  14, 6, false, false, KFontGlyphs()},
      {"L",       kScanAltL,  0,          " L F O N T    UPPER ONLY    L F O N T   ",
       kLetter,  4, 3, 4, 75, 20, true,  16, 5, false, false, LFontGlyphs()},
      {"V",       kScanAltV,  0,          " V FONT   UPPER / LOWER   V FONT  ",
       kLetter,  2, 1, 3, 76, 22, false, 21, 2, true,  false, VFontGlyphs()},
      {"B",       kScanAltB,  0,          " B FONT   UPPER / LOWER   B FONT  ",
       kLetter,  3, 2, 3, 76, 21, false, 19, 3, true,  false, BFontGlyphs()},
  }};
  // clang-format on
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the span, and the
// pointers FontForScan takes from it, stay valid.
std::span<const FontDescriptor> AllFonts() {
  static const std::array<FontDescriptor, 17> kFonts = MakeCatalogue();
  return kFonts;
}

const FontDescriptor* FontForScan(uint8_t scan_code) {
  for (const FontDescriptor& font : AllFonts()) {
    // A second key of 0 means there is none. Without the test for it, scan code 0 would match the
    // first font that has no second key and open F-1.
    if (font.scanCode == scan_code || (font.otherScanCode != 0 && font.otherScanCode == scan_code)) return &font;
  }
  return nullptr;
}

// Moves a letter down by 32, so 'a' (97) becomes 'A' (65). FindGlyph does no folding of its own,
// so the caller has to fold first, as RunFont does.
uint8_t FoldKey(const FontDescriptor& font, uint8_t key) {
  if (font.upperOnly && key >= 'a' && key <= 'z') return static_cast<uint8_t>(key - 32);
  return key;
}

const Glyph* FindGlyph(const FontDescriptor& font, uint8_t key) {
  for (const Glyph& glyph : font.glyphs) {
    // The cast puts both sides in 0 to 255, so a code above 127 compares correctly even where char
    // is signed. The result points into the font's own table, and null means that the font has no
    // such letter.
    if (static_cast<uint8_t>(glyph.key) == key) return &glyph;
  }
  return nullptr;
}

}  // namespace ansireel

// The seventeen built-in fonts: one constant record each, with the key that
// opens it, its banner, its geometry, its limits, its Return rule, its case
// rule and its glyph table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "letter_fonts/glyph.h"

namespace ansireel {

struct FontDescriptor {
  std::string_view name;      // as the banner names it: "O", "F-1", "F-7_F-8"
  uint8_t scanCode = 0;       // the extended key that opens it
  uint8_t otherScanCode = 0;  // a second key (the user-character font), or 0
  std::string_view banner;    // written on row 25 from column 1 on entry
  FontFamily family = FontFamily::kLetter;
  int16_t height = 0;
  int16_t boxRows = 0;          // from the cursor cell to the lower corners
  int16_t boxColumns = 0;       // from the cursor cell to the right corners
  int16_t columnLimit = 0;      // the highest cursor column before a key is read
  int16_t rowLimit = 0;         // the highest cursor row before a key is read
  bool upperOnly = false;       // a to z fold to A to Z before the lookup
  int16_t returnThreshold = 0;  // T: Return steps down only from a row below it
  int16_t lineStep = 0;         // S: the rows Return steps down
  bool scrollsOnReturn = false;
  bool userCharacter = false;  // 'x' in the rows is the selected character
  std::span<const Glyph> glyphs;
};

// Every font, in the order of their keys: Alt-F1 to Alt-F8, then the letter
// fonts.
std::span<const FontDescriptor> AllFonts();
// The font a key opens (ScrollLock off), or null.
const FontDescriptor* FontForScan(uint8_t scan_code);
// The font's glyph for a key code as typed (after the case rule), or null.
const Glyph* FindGlyph(const FontDescriptor& font, uint8_t key);
// The case rule: a to z become A to Z in an upper-only font.
uint8_t FoldKey(const FontDescriptor& font, uint8_t key);

}  // namespace ansireel

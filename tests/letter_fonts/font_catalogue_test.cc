// The glyph tables against the catalogue: keys covered, advances, the
// characters each font draws with, the uneven letter glyphs, the glyphs that
// run past column 80, and the descriptors' keys, banners and limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/features.h"
#include "letter_fonts/font_descriptor.h"
#include "pc/key_codes.h"
#include "system/cp437.h"

namespace ansireel {
namespace {

// Looks a font up by name and throws when there is none, so a misspelt name in one of the tables
// below fails its test with a message instead of handing back a wrong font.
const FontDescriptor& Font(std::string_view name) {
  for (const FontDescriptor& font : AllFonts()) {
    if (font.name == name) return font;
  }
  throw std::runtime_error("no font " + std::string(name));
}

const std::string kDigits = "0123456789";
const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLowercase = "abcdefghijklmnopqrstuvwxyz";

// Joins the glyphs' keys in table order and keeps repeats, so that a key entered twice shows up as
// a longer string.
std::string Keys(const FontDescriptor& font) {
  std::string keys;
  for (const Glyph& g : font.glyphs) keys += g.key;
  return keys;
}

// Takes a copy, so the caller's string keeps its order. Comparing two sorted strings ignores the
// order of the glyph table but still notices a missing, extra or doubled key.
std::string Sorted(std::string s) {
  std::sort(s.begin(), s.end());
  return s;
}

// The rightmost cell a glyph writes, counted from its left column (1 = its
// own column).
int Width(const FontDescriptor& font, const Glyph& g) {
  // Stays 0 for a glyph that writes no cell.
  int width = 0;
  for (int r = 0; r < font.height; ++r) {
    for (size_t i = 0; i < g.rows[r].size(); ++i) {
      // In a letter font '.' is a character like the others (O and V draw with code 46), so the
      // full row length counts, blanks included. In the other family '.' marks a cell the glyph
      // leaves alone, so trailing dots add nothing to the width.
      if (font.family == FontFamily::kLetter || g.rows[r][i] != '.') width = std::max(width, static_cast<int>(i) + 1);
    }
  }
  return width;
}

TEST(FontCatalogue, EachFontCoversItsKeys) {
  const std::string punctuated = ",-." + kDigits + kCapitals;
  const std::map<std::string, std::string> covered = {
      {"O", punctuated + kLowercase},
      {"B", punctuated + kLowercase},
      {"I", punctuated + kLowercase},
      {"V", ",." + kDigits + kCapitals + kLowercase},
      {"Y", punctuated},
      {"P", punctuated},
      {"N", punctuated},
      {"G", punctuated},
      {"F-1", punctuated},
      {"F-2", punctuated},
      {"F-3", punctuated},
      {"F-4", punctuated},
      {"F-5", punctuated},
      {"F-6", punctuated},
      {"F-7_F-8", punctuated},
      {"L", "-." + kDigits + kCapitals},
      {"K", kCapitals},
  };
  // The map's names are distinct and Font() throws on an unknown one, so equal sizes mean that no
  // font goes unchecked. A new font needs an entry here and in the tables of the next two tests.
  ASSERT_EQ(AllFonts().size(), covered.size());
  for (const auto& [name, keys] : covered) {
    EXPECT_EQ(Sorted(Keys(Font(name))), Sorted(keys)) << name;
  }
}

// Advance of every glyph: a default for the keys not listed (0: every key
// is listed), then the exceptions.
struct AdvanceRule {
  const char* font;
  int otherwise;
  std::vector<std::pair<int, std::string>> listed;
};

TEST(FontCatalogue, EveryGlyphAdvancesAsTheCatalogueSays) {
  // For example, the O rule gives 'f' an advance of 3 and 'i' 2, while 'A' is not listed and gets
  // the default 4.
  const std::vector<AdvanceRule> rules = {
      {"O", 4, {{2, ",.1il"}, {3, "fk"}}},
      {"Y", 4, {{5, "4ABDNQR"}, {6, "MW"}, {2, ".1I"}, {3, ","}}},
      {"V", 0, {{5, "ABCDEFGHJKLMNOPQRSTUVWYZ"}, {4, "023456789abcdefghjklmnopqrstuvwyz"}, {3, "IXx"}, {2, ",.1i"}}},
      {"B", 4, {{2, ",.1Iil"}, {3, "-7f"}, {5, "Vv"}}},
      {"I", 4, {{2, ",.Ii"}, {3, "-1fl"}, {5, "VXv"}}},
      {"P", 0, {{5, "ABCDEFGHJKLMNOPQRSTUVYZ"}, {4, "02345689X"}, {3, "-17I"}, {2, ",."}, {6, "W"}}},
      {"N", 4, {{3, ",-IKX"}, {2, ".1"}}},
      {"L", 0, {{6, "45689ABCDEFGHJKLMNOPQRSTUVWXYZ"}, {5, "0237"}, {4, "-"}, {2, ".1I"}}},
      {"G", 7, {{8, "MN"}, {5, "I"}, {4, "-"}, {3, ",.1"}}},
      {"K", 0, {{8, "BCDGHKPRSXZ"}, {9, "OQTUVY"}, {7, "EFJL"}, {10, "AN"}, {11, "M"}, {13, "W"}, {3, "I"}}},
      {"F-1", 7, {{8, "2GNVZ"}, {9, "MWY"}, {5, "-"}, {4, ",.1I"}}},
      {"F-2", 7, {{8, "GNQV"}, {9, "MWY"}, {5, "-"}, {4, ",.1I"}}},
      {"F-3", 7, {{8, "BCDGNQVZ"}, {9, "MWY"}, {5, "-"}, {4, ",.1I"}}},
      {"F-4", 7, {{8, "4MN"}, {5, "I"}, {4, ",."}, {3, "1"}, {1, "-"}}},
      {"F-5", 7, {{8, "6789MNTVWXY"}, {4, "I"}, {3, ",."}, {2, "1"}, {1, "-"}}},
      {"F-6", 0, {{8, "079BDEFGJKLMNOPQWXY"}, {7, "234568ACSUVZ"}, {9, "HRT"}, {5, "I"}, {3, ",.1"}, {1, "-"}}},
      {"F-7_F-8", 7, {{8, "9GNQV"}, {9, "MWY"}, {3, ",.1I"}, {1, "-"}}},
  };
  ASSERT_EQ(rules.size(), AllFonts().size());
  for (const AdvanceRule& rule : rules) {
    const FontDescriptor& font = Font(rule.font);
    for (const Glyph& g : font.glyphs) {
      // With a default of 0, a key left out of the lists fails the comparison as soon as its glyph
      // has a real advance. If a key stood in two lists, the later one would win.
      int expected = rule.otherwise;
      for (const auto& [advance, keys] : rule.listed) {
        if (keys.find(g.key) != std::string::npos) expected = advance;
      }
      EXPECT_EQ(g.advance, expected) << rule.font << " " << g.key;
      // The bottom row is the one that has to match the advance, because other rows may be longer
      // or shorter. The P font's '6' has rows of 4, 5 and 4 cells and advances 4; the B font's '7'
      // has 4, 3 and 3 and advances 3.
      if (font.family == FontFamily::kLetter) {
        EXPECT_EQ(g.rows[font.height - 1].size(), g.advance) << rule.font << " " << g.key;
      }
    }
  }
}

TEST(FontCatalogue, EachFontDrawsWithItsOwnCharacters) {
  // The numbers are code page 437 codes. The letter fonts list 32 because their blanks are really
  // written, and some list 46 because there a dot is drawn as a dot.
  const std::map<std::string, std::set<int>> drawn = {
      {"O", {32, 39, 46, 47, 92, 182, 183, 184, 186, 189, 192, 196, 199, 208, 210, 211, 214, 215, 218, 254}},
      {"V", {32, 46, 47, 92, 95, 184, 191, 192, 193, 194, 196, 217, 218, 254}},
      {"B", {32,  39,  44,  46,  47,  92,  95,  179, 180, 182, 183, 184, 186, 187, 189, 191,
             192, 193, 194, 196, 199, 200, 201, 205, 208, 210, 211, 214, 215, 217, 218, 254}},
      {"I", {32, 39, 44, 46, 47, 92, 95, 179, 180, 184, 191, 192, 193, 194, 195, 196, 197, 205, 217, 218, 254}},
      {"K", {32, 92, 179, 180, 191, 192, 193, 194, 195, 196, 217, 218}},
      {"P", {32,  39,  44,  47,  60,  92,  95,  179, 180, 184, 191, 192, 193,
             194, 195, 196, 197, 210, 217, 218, 220, 221, 222, 223, 254}},
      {"N", {32, 41, 44, 46, 47, 86, 92, 94, 95, 96, 191, 221, 222, 254}},
      {"Y", {32, 219, 220, 221, 223}},
      {"L", {32, 47, 219, 220, 221, 222, 223}},
      {"G", {32, 219, 220, 221, 222, 223}},
      {"F-1", {221, 223}},
      {"F-2", {219, 221, 223}},
      {"F-3", {219, 221, 222, 223}},
      {"F-4", {177, 178, 223}},
      {"F-5", {219, 223}},
      {"F-6", {219, 223}},
      {"F-7_F-8", {'x'}},  // the selected character, whatever it is
  };
  ASSERT_EQ(drawn.size(), AllFonts().size());
  for (const auto& [name, codes] : drawn) {
    const FontDescriptor& font = Font(name);
    std::set<int> used;
    for (const Glyph& g : font.glyphs) {
      for (int r = 0; r < font.height; ++r) {
        // Reading the cells as uint8_t keeps codes above 127 positive in the set of int: 219 stays
        // 219, where a signed char would turn it into -37.
        for (uint8_t c : g.rows[r]) {
          if (font.family == FontFamily::kLetter || c != '.') used.insert(c);
        }
      }
    }
    // The sets must be equal, so a listed code that no glyph uses fails just as an unlisted one
    // does.
    EXPECT_EQ(used, codes) << name;
  }
}

TEST(FontCatalogue, SixLetterGlyphsHaveRowsOfDifferentLengths) {
  // The trailing spaces are part of the data, since they are what makes the rows differ: the O
  // font's '2' has 4, 5 and 4 cells. Trimming them would break the comparison.
  const std::map<std::pair<std::string, char>, std::vector<std::string>> uneven = {
      {{"O", '2'}, {"┌─╖ ", "╓─'  ", "╙── "}}, {{"B", '7'}, {"──╖ ", " ║ ", " ╨ "}},
      {{"P", '6'}, {"┌─┐ ", "├─┐  ", "└─┘ "}}, {{"P", '7'}, {"──┐ ", " │ ", " ┴ "}},
      {{"I", '6'}, {"┌─┐ ", "├─┐  ", "└─┘ "}}, {{"N", ','}, {"  ", "  ", "■▌ "}},
  };
  std::map<std::pair<std::string, char>, std::vector<std::string>> found;
  for (const FontDescriptor& font : AllFonts()) {
    // The difference in length matters where each cell of a row is written, blanks included; the
    // other family is left out.
    if (font.family != FontFamily::kLetter) continue;
    for (const Glyph& g : font.glyphs) {
      std::vector<std::string> rows;
      std::set<size_t> lengths;
      for (int r = 0; r < font.height; ++r) {
        // The rows hold one code page 437 byte per cell; they are converted so that they can be
        // compared with the UTF-8 literals above and read in a failure message.
        rows.push_back(
            Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(g.rows[r].begin()), g.rows[r].size())));
        // Lengths are taken from the raw row, in cells. After the conversion a box-drawing
        // character is several bytes long and the count would be wrong.
        lengths.insert(g.rows[r].size());
      }
      // More than one distinct length means the rows are uneven. Evenly cut glyphs are not
      // collected, so the final comparison also catches a glyph that becomes uneven by mistake.
      if (lengths.size() > 1) found[{std::string(font.name), g.key}] = rows;
    }
  }
  EXPECT_EQ(found, uneven);
}

TEST(FontCatalogue, OnlyTheWidestGlyphsRunPastColumn80AtTheColumnLimit) {
  // Font, then the last column of each glyph that passes column 80.
  const std::map<std::string, std::map<char, int>> past = {
      {"Y", {{'M', 81}, {'W', 81}}},
      {"P", {{'W', 81}}},
      {"I", {{'6', 81}, {'V', 81}, {'X', 81}, {'v', 81}}},
      {"G", {{'M', 81}, {'N', 81}}},
      {"K",
       {{'A', 82}, {'N', 82}, {'M', 83}, {'W', 85}, {'O', 81}, {'Q', 81}, {'T', 81}, {'U', 81}, {'V', 81}, {'Y', 81}}},
      {"F-1", {{'M', 81}, {'W', 81}, {'Y', 81}}},
      {"F-2", {{'M', 81}, {'W', 81}, {'Y', 81}}},
      {"F-3", {{'M', 81}, {'W', 81}, {'Y', 81}}},
      {"F-7_F-8", {{'M', 81}, {'W', 81}, {'Y', 81}}},
      {"F-6", {{'H', 81}, {'R', 81}, {'T', 81}}},
  };
  std::map<std::string, std::map<char, int>> found;
  for (const FontDescriptor& font : AllFonts()) {
    for (const Glyph& g : font.glyphs) {
      // The glyph's first cell already stands on the limit column, hence the -1. The K font's
      // limit is 73 and its 'W' is 13 cells wide, so it ends at 73 + 13 - 1 = 85.
      const int last = font.columnLimit + Width(font, g) - 1;
      if (last > 80) found[std::string(font.name)][g.key] = last;
    }
  }
  EXPECT_EQ(found, past);
}

TEST(FontCatalogue, OverlayCommasAndTheUserFontsSharedShapes) {
  // Gives the lowest row of a glyph as UTF-8. The result of FindGlyph is used without a null
  // check, so ask only for keys that the font covers.
  auto bottom = [](std::string_view font_name, char key) {
    const FontDescriptor& font = Font(font_name);
    const GlyphRow& row = FindGlyph(font, static_cast<uint8_t>(key))->rows[font.height - 1];
    return Cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(row.begin()), row.size()));
  };
  for (const char* name : {"F-1", "F-2", "F-3"}) EXPECT_EQ(bottom(name, ','), "▀▌") << name;
  EXPECT_EQ(bottom("F-4", ','), "▀▓▒");
  EXPECT_EQ(bottom("F-5", ','), "▀█");
  EXPECT_EQ(bottom("F-6", ','), "▀█");
  // The user-character font has no separate shape at the foot of its comma: the bottom row equals
  // that of its period.
  EXPECT_EQ(bottom("F-7_F-8", ','), bottom("F-7_F-8", '.'));

  // With the selected character taken as a full block, the user-character
  // font draws the F-2 font's glyphs, except these.
  const std::string differing = ",-.123469IJR";
  const FontDescriptor& user = Font("F-7_F-8");
  const FontDescriptor& f2 = Font("F-2");
  for (const Glyph& g : user.glyphs) {
    const Glyph& other = *FindGlyph(f2, static_cast<uint8_t>(g.key));
    // Equal shapes are not enough; a glyph with another advance counts as different too.
    bool same = g.advance == other.advance;
    for (int r = 0; r < 5; ++r) {
      std::string mine;
      // Only 'x' is replaced. The dots stay as they are, so the cells left alone must lie in the
      // same places in both fonts.
      for (uint8_t c : g.rows[r]) mine += static_cast<char>(c == 'x' ? 219 : c);
      std::string theirs(reinterpret_cast<const char*>(other.rows[r].begin()), other.rows[r].size());
      same = same && mine == theirs;
    }
    // This works in both directions: a glyph listed above that turns out to be the same fails as
    // well, which keeps the list exact.
    EXPECT_EQ(same, differing.find(g.key) == std::string::npos) << g.key;
  }
}

TEST(FontCatalogue, KeysBannersAndLimits) {
  // One key and the font it opens, with the length in cells of the prompt the font lays over the
  // start of row 25.
  struct Opening {
    uint8_t scan;
    const char* font;
    size_t banner_length;
  };
  // There are 18 keys for 17 fonts, because Alt-F7 and Alt-F8 open the same one. The key need not
  // match the name: the font named O opens with Alt-U.
  const std::vector<Opening> openings = {
      {kScanAltF1, "F-1", 44}, {kScanAltF2, "F-2", 44}, {kScanAltF3, "F-3", 42},     {kScanAltF4, "F-4", 42},
      {kScanAltF5, "F-5", 43}, {kScanAltF6, "F-6", 42}, {kScanAltF7, "F-7_F-8", 34}, {kScanAltF8, "F-7_F-8", 34},
      {kScanAltY, "Y", 36},    {kScanAltU, "O", 34},    {kScanAltI, "I", 43},        {kScanAltP, "P", 44},
      {kScanAltG, "G", 41},    {kScanAltJ, "N", 31},    {kScanAltK, "K", 40},        {kScanAltL, "L", 40},
      {kScanAltV, "V", 34},    {kScanAltB, "B", 34},
  };
  std::set<int> font_keys;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int scan = 0; scan < 256; ++scan) {
    if (IsFontKey(static_cast<uint8_t>(scan))) font_keys.insert(scan);
  }
  // Together with the lookups below, the count shows that no further scan code is taken for a font
  // key.
  EXPECT_EQ(font_keys.size(), openings.size());
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.font);
    const FontDescriptor* font = FontForScan(o.scan);
    // Has to be an ASSERT, since the lines that follow dereference the pointer.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name, o.font);
    EXPECT_EQ(font->banner.size(), o.banner_length);
    // The banners use two wordings for a font without lowercase; either must go with upperOnly,
    // and "UPPER / LOWER" with its opposite.
    const bool says_upper = font->banner.find("UPPER ONLY") != std::string_view::npos ||
                            font->banner.find("UPPER CASE ONLY") != std::string_view::npos;
    EXPECT_EQ(says_upper, font->upperOnly);
    EXPECT_EQ(font->banner.find("UPPER / LOWER") != std::string_view::npos, !font->upperOnly);
    // The glyph box: its marks on the glyph's top and bottom rows, inside
    // the canvas at the limits, and the glyph's rows too.
    EXPECT_EQ(font->boxRows, font->height - 1);
    // At the column limit the right-hand marks must still be on the screen. O has 76 + 3 = 79, F-5
    // reaches the edge with 74 + 6 = 80.
    EXPECT_LE(font->columnLimit + font->boxColumns, 80);
    // The row limit puts the glyph's bottom row exactly on row 23, the last canvas row: for O, 21
    // + 3 - 1 = 23.
    EXPECT_EQ(font->rowLimit + font->height - 1, 23);
  }
  // Compares pointers, so both keys must lead to the same descriptor and not to two equal ones.
  EXPECT_EQ(FontForScan(kScanAltF7), FontForScan(kScanAltF8));
  // Alt-O is not a font key although a font is named O, and the lookup answers null for it.
  EXPECT_EQ(FontForScan(kScanAltO), nullptr);
}

}  // namespace
}  // namespace ansireel

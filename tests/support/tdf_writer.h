// A small TheDraw font writer for fixtures: fonts of every type, several in
// a file, descender rows, missing and shared glyphs, and the damage a test
// asks for (an offset or a data size that lies).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formats/tdf_font.h"

namespace ansireel::testing {

struct TdfFixtureGlyph {
  char letter = 'A';
  int width = 0;
  int height = 0;  // as declared
  // The stored bytes of each row: a colour font's (character, attribute)
  // pairs, the others' characters; a row ending in '&' is a descender row.
  std::vector<std::string> rows;
};

struct TdfFixtureFont {
  std::string name = "FIXTURE";
  std::optional<int> nameLength;  // default: the name's length
  std::string nameField;          // the 12 bytes as stored, when given
  TdfFontType type = TdfFontType::kBlock;
  int typeByte = -1;  // a raw type byte instead, when not -1
  int spacing = 1;
  std::vector<TdfFixtureGlyph> glyphs;
  std::map<char, char> shares;       // letter -> the letter whose glyph it uses
  std::map<char, uint16_t> offsets;  // offsets that lie
  std::optional<uint16_t> dataSize;  // a size that lies
  std::string trailing;              // bytes after the glyph data (inside the declared size when it lies)
};

// (character, attribute) pairs of a colour row: each character of `text`
// in `attribute`.
inline std::string ColourRow(const std::string& text, uint8_t attribute) {
  std::string row;
  for (char c : text) {
    row += c;
    row += static_cast<char>(attribute);
  }
  return row;
}

inline void PutU16(std::string& out, size_t at, uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

inline std::string TdfFontBytes(const TdfFixtureFont& font) {
  std::string data;
  std::map<char, uint16_t> at;
  for (const TdfFixtureGlyph& g : font.glyphs) {
    at[g.letter] = static_cast<uint16_t>(data.size());
    data += static_cast<char>(g.width);
    data += static_cast<char>(g.height);
    for (size_t r = 0; r < g.rows.size(); ++r) {
      data += g.rows[r];
      if (r + 1 < g.rows.size()) data += '\r';
    }
    data += '\0';
  }
  for (const auto& [letter, owner] : font.shares) at[letter] = at.at(owner);
  std::string header(kTdfFontHeaderBytes, '\0');
  header[0] = '\x55';
  header[1] = '\xAA';
  header[2] = '\x00';
  header[3] = '\xFF';
  header[4] = static_cast<char>(font.nameLength.value_or(static_cast<int>(font.name.size())));
  const std::string field = font.nameField.empty() ? font.name : font.nameField;
  for (size_t i = 0; i < field.size() && i < 12; ++i) header[5 + i] = field[i];
  header[21] = static_cast<char>(font.typeByte >= 0 ? font.typeByte : static_cast<int>(font.type));
  header[22] = static_cast<char>(font.spacing);
  data += font.trailing;
  PutU16(header, 23, font.dataSize.value_or(static_cast<uint16_t>(data.size())));
  for (int c = 0; c < kTdfGlyphCount; ++c) {
    const char letter = static_cast<char>('!' + c);
    uint16_t offset = kTdfNoGlyph;
    if (const auto it = at.find(letter); it != at.end()) offset = it->second;
    if (const auto it = font.offsets.find(letter); it != font.offsets.end()) offset = it->second;
    PutU16(header, 25 + 2 * static_cast<size_t>(c), offset);
  }
  return header + data;
}

inline std::string TdfFileBytes(const std::vector<TdfFixtureFont>& fonts, const std::string& end = "") {
  std::string bytes(kTdfFileHeader);
  for (const TdfFixtureFont& f : fonts) bytes += TdfFontBytes(f);
  return bytes + end;
}

// One font of each type, three rows high, with 'A' and 'B' (and for the
// colour font a two-colour 'A' whose space cell has a red background).
inline TdfFixtureFont BlockFixture() {
  TdfFixtureFont f;
  f.name = "BLOCKY";
  f.type = TdfFontType::kBlock;
  f.spacing = 1;
  f.glyphs = {{'A', 3, 3, {"\xDB\xDF\xDB", "\xDB\xDC\xDB", "\xDB\xFF\xDB"}},
              {'B', 3, 3, {"\xDB\xDF\xDC", "\xDB\xDF\xDC", "\xDB\xDC\xDF"}}};
  return f;
}

inline TdfFixtureFont ColourFixture() {
  TdfFixtureFont f;
  f.name = "COLOURED";
  f.type = TdfFontType::kColour;
  f.spacing = 0;
  f.glyphs = {
      {'A',
       3,
       2,
       {ColourRow("\xDC\xDC\xDC", 0x0C), ColourRow("\xDB", 0x4E) + ColourRow(" ", 0x40) + ColourRow("\xDB", 0x4E)}},
      {'B', 2, 2, {ColourRow("\xDB\xDC", 0x1A), ColourRow("\xDB\xDF", 0x9A)}}};
  return f;
}

inline TdfFixtureFont OutlineFixture() {
  TdfFixtureFont f;
  f.name = "LINES";
  f.type = TdfFontType::kOutline;
  f.spacing = 1;
  f.glyphs = {{'A', 4, 3, {"EAAF", "NAAM", "C@OD"}}};
  return f;
}

}  // namespace ansireel::testing

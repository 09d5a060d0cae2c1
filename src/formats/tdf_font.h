// TheDraw letter fonts (.TDF), the scene's big letters.
//
//   file:  0x13 "TheDraw FONTS file" 0x1A (20 bytes), then fonts back to back,
//          up to the end, a 0 byte, or 0x1A (a SAUCE record may follow)
//   font:  offset size  field
//               0    4  55 AA 00 FF
//               4    1  name length
//               5   12  name (the first min(length, 12) bytes, up to a NUL)
//              17    4  reserved
//              21    1  type: 0 outline, 1 block, 2 colour
//              22    1  letter spacing
//              23    2  glyph data size (little-endian, like the offsets)
//              25  188  94 offsets into the glyph data, '!' to '~'; FFFF: none
//             213       the glyph data
//   glyph: width, height, then cells up to a 0 byte; 0x0D ends a row, and an
//          '&' just before a row's end makes it a descender row, below the
//          rows the height counts. A colour font's cell is (character,
//          attribute), the others' one byte.
//
// A leaf reader: bytes in, the fonts and the fonts it refused out. Each
// glyph is read to its terminator, whatever its height says, and each
// offset once however many letters share it; a damaged font is refused
// alone, and the fonts after it keep their own indexes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ansireel {

inline constexpr std::string_view kTdfFileHeader = "\x13TheDraw FONTS file\x1A";
inline constexpr uint32_t kTdfSentinel = 0xFF00AA55;  // 55 AA 00 FF as read little-endian
inline constexpr size_t kTdfFontHeaderBytes = 213;
inline constexpr int kTdfGlyphCount = 94;  // '!' to '~'
inline constexpr uint16_t kTdfNoGlyph = 0xFFFF;

enum class TdfFontType : uint8_t { kOutline = 0, kBlock = 1, kColour = 2 };

// "outline", "block", "colour".
std::string_view TdfFontTypeName(TdfFontType type);

// A cell as the font stores it: an outline font's letter 'A' to 'Q' (or a
// blank), a block font's character (0xFF a hard blank), a colour font's
// character with its attribute (the PC's: foreground, background, blink).
struct TdfCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // colour fonts only
  bool operator==(const TdfCell&) const = default;
};

struct TdfGlyph {
  int width = 0;           // as declared: the letter's advance before the spacing
  int declaredHeight = 0;  // as declared; rows() says what the glyph holds
  // Every row read, descender rows last as the font gives them; a row may
  // be shorter than the width (the rest of its cells are left untouched).
  std::vector<std::vector<TdfCell>> rows;
  int descenderRows = 0;

  // The rows above the descender rows.
  int Height() const { return static_cast<int>(rows.size()) - descenderRows; }
};

struct TdfFont {
  int index = 0;  // its place in the file, from 0
  std::string name;
  TdfFontType type = TdfFontType::kColour;
  int spacing = 0;
  std::vector<TdfGlyph> glyphs;  // each once, however many letters share it
  // For '!' to '~': an index into glyphs, or -1.
  std::array<int16_t, kTdfGlyphCount> glyphOf{};

  // The glyph of a character, or null (a space and codes outside '!' to '~'
  // have none).
  const TdfGlyph* GlyphFor(uint8_t character) const;
  // Letters with a glyph.
  int GlyphsPresent() const;
  // The tallest glyph, without its descender rows; and with them.
  int Height() const;
  int FullHeight() const;
  int WidestGlyph() const;
};

enum class TdfDamage : uint8_t {
  kHeaderCut,       // the file ends inside the font's header
  kNoFontHeader,    // no sentinel where the next font should begin
  kBadType,         // a type that is none of the three
  kDataPastFile,    // the glyph data runs past the end of the file
  kOffsetPastData,  // an offset beyond the font's glyph data
  kGlyphPastData,   // a glyph without its terminator inside the glyph data
};

// A font refused: which, and what in it is damaged.
struct TdfRefusal {
  int index = 0;
  std::string name;  // empty when the header itself is cut
  TdfDamage damage = TdfDamage::kHeaderCut;
  char character = 0;      // the letter whose offset is bad, or 0
  uint32_t offset = 0;     // the bad offset (into the glyph data), or the byte of the file
  uint32_t dataBytes = 0;  // the font's glyph data size, where it matters
};

// The one line naming the file, the font and the damage, e.g.
// `fonts.tdf: font 2 "BLOCKY": offset 4660 of 'g' is past its 300 bytes of glyph data`.
std::string TdfRefusalLine(std::string_view file, const TdfRefusal& refusal);

struct TdfFile {
  std::vector<TdfFont> fonts;  // in file order, the refused ones left out
  std::vector<TdfRefusal> refused;
};

enum class TdfError { kNotTdf };  // no TheDraw file header
std::string_view TdfErrorText(TdfError error);

using TdfResult = std::variant<TdfFile, TdfError>;

// A font of a file is at most 213 + 65,535 bytes; this many hold hundreds
// of the largest. More is no font file (or a device such as /dev/zero,
// which would fill the memory), and is not read.
inline constexpr size_t kMostTdfFileBytes = size_t{16} << 20;

TdfResult ReadTdf(std::string_view bytes);

}  // namespace ansireel

/*
 * Reads a TheDraw font file into its fonts, keeping a list of refusals beside those that could be
 * read. ReadTdf steps from header to header by the data size each one declares; ReadFont resolves
 * a font's offset table, and ReadGlyph decodes the glyph at one offset. Damage within a font's
 * glyphs or type costs that font alone, while damage that hides where the next font starts ends
 * the reading. TdfRefusalLine turns a refusal into a message.
 */
#include "formats/tdf_font.h"

#include <algorithm>
#include <optional>

namespace ansireel {

namespace {

// Positions from the first byte of a font's header, whose first four bytes are the sentinel.
constexpr size_t kNameLengthAt = 4;
constexpr size_t kNameAt = 5;
constexpr size_t kNameBytes = 12;
constexpr size_t kTypeAt = 21;
constexpr size_t kSpacingAt = 22;
constexpr size_t kDataSizeAt = 23;
constexpr size_t kOffsetsAt = 25;

constexpr uint8_t kGlyphEnd = 0x00;
constexpr uint8_t kRowEnd = 0x0D;
constexpr uint8_t kDescenderMark = '&';
constexpr uint8_t kEndOfFile = 0x1A;

uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

uint32_t U32(std::string_view b, size_t at) { return uint32_t{U16(b, at)} | uint32_t{U16(b, at + 2)} << 16; }

std::string NameOf(std::string_view header) {
  // The length byte may claim more than the field holds: 200 is taken as 12.
  const size_t length = std::min<size_t>(static_cast<uint8_t>(header[kNameLengthAt]), kNameBytes);
  std::string_view name = header.substr(kNameAt, length);
  // Several public fonts keep stale bytes after the length, or before it
  // after a NUL.
  if (const size_t nul = name.find('\0'); nul != std::string_view::npos) name = name.substr(0, nul);
  return std::string(name);
}

// Reads the glyph at `at` of the glyph data, to its terminator; nullopt
// when the data ends first.
std::optional<TdfGlyph> ReadGlyph(std::string_view data, size_t at, bool colour) {
  // The width and height bytes must both be there; the cells start after them.
  if (at + 2 > data.size()) return std::nullopt;
  TdfGlyph glyph;
  glyph.width = static_cast<uint8_t>(data[at]);
  glyph.declaredHeight = static_cast<uint8_t>(data[at + 1]);
  std::vector<TdfCell> row;
  bool descender = false;
  // Closes the row being filled, even an empty one, and counts it as a descender row if it was
  // marked. The row is cleared after the move so that it can be filled again.
  auto end_row = [&] {
    glyph.rows.push_back(std::move(row));
    row.clear();
    if (descender) ++glyph.descenderRows;
    descender = false;
  };
  for (size_t i = at + 2; i < data.size();) {
    const uint8_t b = static_cast<uint8_t>(data[i]);
    // Only looked for where a cell would start. A colour cell is stepped over as a pair, so an
    // attribute of 0 is not taken for the end.
    if (b == kGlyphEnd) {
      // A last row ended by 0x0D just before the 0 adds no empty row.
      if (!row.empty() || descender) end_row();
      return glyph;
    }
    if (b == kRowEnd) {
      end_row();
      ++i;
      continue;
    }
    // '&' marks a descender row only as the last thing in it; elsewhere it is an ordinary
    // character. In a block font the bytes "AB&", 0x0D give a row of two cells and count one
    // descender row.
    const bool at_row_end = i + 1 < data.size() && (data[i + 1] == '\0' || data[i + 1] == '\r');
    if (b == kDescenderMark && at_row_end) {
      descender = true;
      ++i;
      continue;
    }
    if (colour) {
      // The data ends between a character and its attribute.
      if (i + 1 >= data.size()) return std::nullopt;
      row.push_back({b, static_cast<uint8_t>(data[i + 1])});
      i += 2;
    } else {
      row.push_back({b, 0x07});
      ++i;
    }
  }
  // The data ran out before a terminating 0, so the glyph is refused rather than kept in part.
  return std::nullopt;
}

// One font from its header on; `refusal` is set for a damaged one. The
// glyph data size is returned so the next font can be found.
TdfFont ReadFont(std::string_view header, std::string_view data, int index, std::optional<TdfRefusal>& refusal) {
  TdfFont font;
  font.index = index;
  font.name = NameOf(header);
  font.spacing = static_cast<uint8_t>(header[kSpacingAt]);
  const uint8_t type = static_cast<uint8_t>(header[kTypeAt]);
  if (type > static_cast<uint8_t>(TdfFontType::kColour)) {
    // The type number travels in the refusal's offset slot, where TdfRefusalLine picks it up for
    // this damage.
    refusal = TdfRefusal{index, font.name, TdfDamage::kBadType, 0, type, 0};
    return font;
  }
  font.type = static_cast<TdfFontType>(type);
  const bool colour = font.type == TdfFontType::kColour;
  // Characters may share an offset. If 'A' and 'a' both point to 40, the glyph is decoded once and
  // both entries of glyphOf get its index.
  std::vector<std::pair<uint16_t, int16_t>> read;  // offset, glyph index
  for (int c = 0; c < kTdfGlyphCount; ++c) {
    const uint16_t offset = U16(header, kOffsetsAt + 2 * static_cast<size_t>(c));
    font.glyphOf[static_cast<size_t>(c)] = -1;
    if (offset == kTdfNoGlyph) continue;
    // The table starts at '!', so entry 32 is 'A'.
    const char letter = static_cast<char>('!' + c);
    const auto bytes = static_cast<uint32_t>(data.size());
    const auto same = std::find_if(read.begin(), read.end(), [&](const auto& r) { return r.first == offset; });
    if (same != read.end()) {
      font.glyphOf[static_cast<size_t>(c)] = same->second;
      continue;
    }
    if (offset >= data.size()) {
      // The font returned with a refusal is only partly filled; ReadTdf drops it.
      refusal = TdfRefusal{index, font.name, TdfDamage::kOffsetPastData, letter, offset, bytes};
      return font;
    }
    std::optional<TdfGlyph> glyph = ReadGlyph(data, offset, colour);
    if (!glyph) {
      refusal = TdfRefusal{index, font.name, TdfDamage::kGlyphPastData, letter, offset, bytes};
      return font;
    }
    const auto glyph_index = static_cast<int16_t>(font.glyphs.size());
    font.glyphs.push_back(std::move(*glyph));
    font.glyphOf[static_cast<size_t>(c)] = glyph_index;
    read.emplace_back(offset, glyph_index);
  }
  return font;
}

}  // namespace

std::string_view TdfFontTypeName(TdfFontType type) {
  switch (type) {
    case TdfFontType::kOutline: return "outline";
    case TdfFontType::kBlock: return "block";
    case TdfFontType::kColour: return "colour";
  }
  return "unknown";
}

const TdfGlyph* TdfFont::GlyphFor(uint8_t character) const {
  // The bounds keep the index below inside the table: 'A' becomes 32, and a space or a code above
  // '~' has no glyph.
  if (character < '!' || character > '~') return nullptr;
  const int16_t i = glyphOf[static_cast<size_t>(character - '!')];
  return i < 0 ? nullptr : &glyphs[static_cast<size_t>(i)];
}

int TdfFont::GlyphsPresent() const {
  // Counts characters, not stored glyphs: two that share a glyph count twice.
  return static_cast<int>(std::count_if(glyphOf.begin(), glyphOf.end(), [](int16_t i) { return i >= 0; }));
}

int TdfFont::Height() const {
  int height = 0;
  for (const TdfGlyph& g : glyphs) height = std::max(height, g.Height());
  return height;
}

int TdfFont::FullHeight() const {
  int height = 0;
  // Takes every stored row, descender rows included.
  for (const TdfGlyph& g : glyphs) height = std::max(height, static_cast<int>(g.rows.size()));
  return height;
}

int TdfFont::WidestGlyph() const {
  int width = 0;
  for (const TdfGlyph& g : glyphs) width = std::max(width, g.width);
  return width;
}

std::string TdfRefusalLine(std::string_view file, const TdfRefusal& r) {
  std::string line = std::string(file) + ": font " + std::to_string(r.index);
  if (!r.name.empty()) line += " \"" + r.name + "\"";
  line += ": ";
  // A refusal that concerns no single character carries 0 here, and its message names no letter.
  const std::string letter = r.character != 0 ? std::string(" of '") + r.character + "'" : "";
  const std::string data = std::to_string(r.dataBytes) + " bytes of glyph data";
  // What offset holds depends on the damage: a place in the file, a place in the glyph data, or
  // the type number.
  switch (r.damage) {
    case TdfDamage::kHeaderCut: return line + "the file ends inside its header, at byte " + std::to_string(r.offset);
    case TdfDamage::kNoFontHeader: return line + "no font header at byte " + std::to_string(r.offset);
    case TdfDamage::kBadType: return line + "type " + std::to_string(r.offset) + " is not outline, block or colour";
    case TdfDamage::kDataPastFile:
      return line + "its " + data + " run past the end of the file, at byte " + std::to_string(r.offset);
    case TdfDamage::kOffsetPastData:
      return line + "offset " + std::to_string(r.offset) + letter + " is past its " + data;
    case TdfDamage::kGlyphPastData:
      return line + "the glyph at offset " + std::to_string(r.offset) + letter + " runs past its " + data;
  }
  return line + "damaged";
}

std::string_view TdfErrorText(TdfError error) {
  switch (error) {
    case TdfError::kNotTdf: return "not a TheDraw font file";
  }
  return "damaged";
}

TdfResult ReadTdf(std::string_view bytes) {
  // substr stops at the end of a short file, so one shorter than the file header just fails to
  // match.
  if (bytes.substr(0, kTdfFileHeader.size()) != kTdfFileHeader) return TdfError::kNotTdf;
  TdfFile file;
  size_t at = kTdfFileHeader.size();
  // The index goes up for refused fonts too, so it gives a font's place in the file, not in
  // file.fonts.
  for (int index = 0; at < bytes.size(); ++index) {
    const uint8_t first = static_cast<uint8_t>(bytes[at]);
    // A 0 or an end-of-file mark where a header would start ends the list without a refusal.
    if (first == 0 || first == kEndOfFile) break;
    if (bytes.size() - at < kTdfFontHeaderBytes) {
      std::string_view header = bytes.substr(at);
      // Its name, when that much of the header is there.
      std::string name;
      // The name needs the first 17 bytes of the header, and the sentinel to show that it is a
      // header at all.
      if (header.size() >= kNameAt + kNameBytes && U32(header, 0) == kTdfSentinel) name = NameOf(header);
      file.refused.push_back({index, name, TdfDamage::kHeaderCut, 0, static_cast<uint32_t>(bytes.size()), 0});
      break;
    }
    const std::string_view header = bytes.substr(at, kTdfFontHeaderBytes);
    // Without the sentinel the data size can't be relied on either, so there is no next font to go
    // to.
    if (U32(header, 0) != kTdfSentinel) {
      file.refused.push_back({index, "", TdfDamage::kNoFontHeader, 0, static_cast<uint32_t>(at), 0});
      break;
    }
    const uint16_t data_bytes = U16(header, kDataSizeAt);
    const size_t data_at = at + kTdfFontHeaderBytes;
    // Compared with what is left of the file; the header check above made sure that data_at is not
    // past its end.
    if (bytes.size() - data_at < data_bytes) {
      file.refused.push_back(
          {index, NameOf(header), TdfDamage::kDataPastFile, 0, static_cast<uint32_t>(bytes.size()), data_bytes});
      break;
    }
    std::optional<TdfRefusal> refusal;
    TdfFont font = ReadFont(header, bytes.substr(data_at, data_bytes), index, refusal);
    if (refusal) {
      file.refused.push_back(std::move(*refusal));
    } else {
      file.fonts.push_back(std::move(font));
    }
    // Moves on by the declared size, whether or not the font was refused and however much of the
    // data its glyphs used.
    at = data_at + data_bytes;
  }
  return file;
}

}  // namespace ansireel

/*
 * Builds test pictures and, from them, the bytes of XBin, ADF, IDF and Tundra files and the SAUCE
 * tail of a binary text. Cells come from PatternPicture, while TurnedPalette and ShiftedGlyphs
 * supply colours and glyphs unlike the standard ones, so a reader that drops them is noticed. The
 * file builders join these parts through helpers for pairs, integers and palettes. No state is
 * shared between calls, but VgaFont depends on a font on the machine's disk.
 */
#include "formats/format_fixtures.h"

#include <variant>

#include "formats/sauce_writer.h"
#include "render/psf_font.h"
#include "render/render_support.h"
#include "support/session.h"

namespace ansireel::testing {

BinaryPicture PatternPicture(int columns, int rows, bool blink) {
  BinaryPicture picture;
  picture.columns = columns;
  picture.rows = rows;
  int code = 1;
  for (int i = 0; i < columns * rows; ++i) {
    while (IsControlCode(code % 256) || code % 256 == 0) ++code;
    const int foreground = (i * 7) % 16;
    const int background = (i / 3) % 8;
    uint8_t attribute = static_cast<uint8_t>(foreground | (background << 4));
    // The background stops at 7, which leaves bit 7 free for blink: cell 5 has foreground 35 % 16
    // = 3 and background 1, so 0x13 becomes 0x93.
    if (blink && i % 5 == 0) attribute |= 0x80;
    // Runs of one cell now and then, for the run-length forms.
    if (i % 11 < 4)
      picture.cells.push_back(Cell{0xB1, 0x1E});
    else
      picture.cells.push_back(Cell{static_cast<uint8_t>(code++ % 256), attribute});
  }
  return picture;
}

std::string Pairs(const BinaryPicture& picture) {
  std::string out;
  for (const Cell& cell : picture.cells) {
    out += static_cast<char>(cell.character);
    out += static_cast<char>(cell.attribute);
  }
  return out;
}

// Low byte first, for values from 0 to 65535: 160 gives A0 00. The braces build the string from
// single characters, so zero bytes are kept.
std::string U16(int value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

std::string U32BigEndian(uint32_t value) {
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                     static_cast<char>(value)};
}

std::string Dac(const std::array<Rgb, 16>& palette) {
  std::string out;
  for (const Rgb& c : palette) {
    // Two low bits are lost, 0xAA going out as 0x2A, so a reader has to fill them in again to
    // return the palette given here.
    out += static_cast<char>(c.r >> 2);
    out += static_cast<char>(c.g >> 2);
    out += static_cast<char>(c.b >> 2);
  }
  return out;
}

std::array<Rgb, 16> TurnedPalette() {
  std::array<Rgb, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kVgaPalette[(i + 5) % 16];
  return palette;
}

PictureFont ShiftedGlyphs(const PictureFont& font) {
  PictureFont shifted = font;
  // Reads from the original and writes to the copy, so the last code, which wraps round to glyph
  // 0, still gets that glyph unchanged.
  for (int code = 0; code < font.glyph_count; ++code)
    for (int y = 0; y < font.height; ++y)
      shifted.glyphs[code * font.height + y] = font.glyphs[((code + 1) % font.glyph_count) * font.height + y];
  return shifted;
}

// If the file is absent or ReadPsf refuses it, the default PictureFont comes back with no error,
// so a caller that needs glyphs checks their size, 256 * 16 = 4096 bytes.
PictureFont VgaFont() {
  TempDir unused;
  const std::optional<std::string> bytes = []() -> std::optional<std::string> {
    FILE* f = std::fopen("/usr/share/consolefonts/default8x16.psf.gz", "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    std::fclose(f);
    return data;
  }();
  PictureFont font;
  if (!bytes) return font;
  const PsfResult read = ReadPsf(*bytes);
  if (!std::holds_alternative<PsfFont>(read)) return font;
  const PsfFont& psf = std::get<PsfFont>(read);
  font.height = psf.height;
  font.glyph_count = 256;
  font.glyphs.assign(psf.glyphs.begin(), psf.glyphs.begin() + 256 * psf.height);
  return font;
}

std::string XBinFile(const BinaryPicture& picture, uint8_t flags, const std::string& palette_and_font,
                     const std::string& image) {
  // The header takes 11 bytes: signature 0 to 4, columns 5 and 6, rows 7 and 8, font height 9,
  // flags 10. The height is fixed at 16, so tests with another one patch byte 9.
  return std::string("XBIN\x1A", 5) + U16(picture.columns) + U16(picture.rows) + static_cast<char>(16) +
         static_cast<char>(flags) + palette_and_font + image;
}

std::string AdfFile(const std::array<Rgb, 16>& palette, const PictureFont& font, const BinaryPicture& picture) {
  // The 16 colours sit scattered among 64 DAC entries of three bytes: colour 6 goes to entry 20,
  // so its red is at byte 60. The other entries stay zero.
  static constexpr int kEntries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  std::string dac(192, '\0');
  for (int i = 0; i < 16; ++i) {
    dac[3 * kEntries[i]] = static_cast<char>(palette[i].r >> 2);
    dac[3 * kEntries[i] + 1] = static_cast<char>(palette[i].g >> 2);
    dac[3 * kEntries[i] + 2] = static_cast<char>(palette[i].b >> 2);
  }
  return std::string(1, '\x01') + dac + std::string(font.glyphs.begin(), font.glyphs.end()) + Pairs(picture);
}

std::string IdfFile(const BinaryPicture& picture, const PictureFont& font, const std::array<Rgb, 16>& palette) {
  std::string data;
  for (size_t i = 0; i < picture.cells.size();) {
    size_t run = 1;
    while (i + run < picture.cells.size() && picture.cells[i + run] == picture.cells[i]) ++run;
    // A cell of code 1 goes as a run of one, which no reader takes for
    // anything else.
    if (run >= 3 || picture.cells[i].character == 1) {
      // A run takes six bytes, as much as three pairs, so two equal cells are shorter as pairs.
      // The explicit length 2 keeps the zero byte of the marker.
      data += std::string("\x01\x00", 2) + U16(static_cast<int>(run));
      data += static_cast<char>(picture.cells[i].character);
      data += static_cast<char>(picture.cells[i].attribute);
      i += run;
    } else {
      data += static_cast<char>(picture.cells[i].character);
      data += static_cast<char>(picture.cells[i].attribute);
      ++i;
    }
  }
  // The literal is split because \x041 would be read as one escape. The corners are inclusive, so
  // 80 columns are stored as 0 to 79.
  return std::string(
             "\x04"
             "1.4",
             4) +
         U16(0) + U16(0) + U16(picture.columns - 1) + U16(picture.rows - 1) + data +
         std::string(font.glyphs.begin(), font.glyphs.end()) + Dac(palette);
}

std::string TundraFile(const BinaryPicture& picture) {
  std::string out("\x18TUNDRA24", 9);
  for (int row = 0; row < picture.rows; ++row) {
    out += '\x01' + U32BigEndian(static_cast<uint32_t>(row)) + U32BigEndian(0);
    for (int column = 0; column < picture.columns; ++column) {
      Cell cell = picture.At(column, row);
      if (cell.character == 1 || cell.character == 2 || cell.character == 4 || cell.character == 6)
        cell.character = '#';
      const Rgb fore = kVgaPalette[cell.attribute & 15];
      const Rgb back = kVgaPalette[cell.attribute >> 4];
      out += '\x06';
      out += static_cast<char>(cell.character);
      out += std::string{'\0', static_cast<char>(fore.r), static_cast<char>(fore.g), static_cast<char>(fore.b)};
      out += std::string{'\0', static_cast<char>(back.r), static_cast<char>(back.g), static_cast<char>(back.b)};
    }
  }
  // ansilove's canvas ends a row above the last position given.
  return out + '\x01' + U32BigEndian(static_cast<uint32_t>(picture.rows)) + U32BigEndian(0);
}

std::string BinSauce(int columns, uint32_t content_bytes) {
  SauceRecord record = EditorSauceRecord();
  record.data_type = static_cast<uint8_t>(SauceDataType::kBinaryText);
  // The record holds half the width in one byte: 160 columns are stored as 80, so widths must be
  // even and at most 510.
  record.file_type = static_cast<uint8_t>(columns / 2);
  record.tinfo = {0, 0, 0, 0};
  record.file_size = content_bytes;
  return std::string(1, kEndOfFileMark) + SauceBlockOf(record);
}

}  // namespace ansireel::testing

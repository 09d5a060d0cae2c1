/*
 * Reads an XBin picture in one pass: the header is checked and its size limited first, then the
 * optional palette and font are taken, and what remains is the image. The position moves past each
 * optional block only when its flag is set, so their order here must match the file's. Raw and
 * compressed images both end as a list of cells, from which the final row count is worked out.
 */
#include "formats/xbin_reader.h"

#include <algorithm>

namespace ansireel {
namespace {

// The caller must have checked that two bytes are there. The casts keep bytes of 0x80 and up from
// turning negative where char is signed.
uint16_t U16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// The compressed image, until `cells` are read or the bytes run out.
std::vector<Cell> Uncompress(std::string_view data, size_t cells) {
  std::vector<Cell> out;
  out.reserve(cells);
  size_t at = 0;
  const auto byte = [&]() -> uint8_t { return at < data.size() ? static_cast<uint8_t>(data[at++]) : 0; };
  while (out.size() < cells && at < data.size()) {
    const uint8_t counter = byte();
    const int kind = counter >> 6;
    // The low bits store one less than the length, so a run has 1 to 64 cells: 0xC4 is kind 3 with
    // n = 5.
    const size_t n = (counter & 0x3F) + 1u;
    switch (kind) {
      case 0:  // n pairs
        // Checking the data at each step stops a run where the bytes end; a pair cut after its
        // character gets attribute 0.
        for (size_t i = 0; i < n && at < data.size(); ++i) {
          const uint8_t character = byte();
          out.push_back(Cell{character, byte()});
        }
        break;
      case 1: {  // one character, n attributes
        const uint8_t character = byte();
        for (size_t i = 0; i < n && at < data.size(); ++i) out.push_back(Cell{character, byte()});
        break;
      }
      case 2: {  // one attribute, n characters
        const uint8_t attribute = byte();
        for (size_t i = 0; i < n && at < data.size(); ++i) out.push_back(Cell{byte(), attribute});
        break;
      }
      default: {  // one pair, n times
        const uint8_t character = byte();
        const uint8_t attribute = byte();
        // This run needs no more data once its pair is read, so only n bounds it.
        for (size_t i = 0; i < n; ++i) out.push_back(Cell{character, attribute});
        break;
      }
    }
  }
  // The loop tests the count only between runs, so the last one can go up to 63 cells too far.
  if (out.size() > cells) out.resize(cells);
  return out;
}

}  // namespace

std::string_view XBinErrorText(XBinError error) {
  switch (error) {
    case XBinError::kNotXBin: return "no XBIN signature";
    case XBinError::kTruncatedHeader: return "shorter than its header, palette and font";
    case XBinError::kBadFontHeight: return "a font height outside 1 to 32";
    case XBinError::kTooLarge: return "more cells than a picture may have";
  }
  return "unknown error";
}

std::variant<BinaryPicture, XBinError> ReadXBin(std::string_view file) {
  if (file.substr(0, kXBinSignature.size()) != kXBinSignature) return XBinError::kNotXBin;
  if (file.size() < kXBinHeaderBytes) return XBinError::kTruncatedHeader;
  const int width = U16(file, 5);
  const int height = U16(file, 7);
  const int font_height = static_cast<uint8_t>(file[9]);
  const uint8_t flags = static_cast<uint8_t>(file[10]);
  // Widened before multiplying, since 65535 x 65535 does not fit an int. It also comes before any
  // allocation sized by the header.
  if (static_cast<size_t>(width) * height > kMostPictureCells) return XBinError::kTooLarge;
  size_t at = kXBinHeaderBytes;

  BinaryPicture picture;
  // A picture of no columns is one of no rows.
  picture.columns = width > 0 ? width : kColumns;
  picture.rows = width > 0 ? height : 0;
  picture.ice_colours = flags & kXBinNonBlink;
  if (flags & kXBinPalette) {
    if (file.size() < at + 48) return XBinError::kTruncatedHeader;
    picture.palette = PaletteFromDac(file.substr(at, 48));
    at += 48;
  }
  if (flags & kXBinFont) {
    // The height matters only when a font is embedded; without one, any value in the header is
    // accepted.
    if (font_height < 1 || font_height > 32) return XBinError::kBadFontHeight;
    PictureFont font;
    font.height = font_height;
    font.glyph_count = (flags & kXBin512Characters) ? 512 : 256;
    const size_t bytes = static_cast<size_t>(font.glyph_count) * font_height;
    if (file.size() < at + bytes) return XBinError::kTruncatedHeader;
    font.glyphs.assign(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + bytes));
    picture.font = std::move(font);
    at += bytes;
  }
  const size_t cells = static_cast<size_t>(picture.columns) * picture.rows;
  const std::string_view image = file.substr(at);
  if (flags & kXBinCompressed) {
    picture.cells = Uncompress(image, cells);
  } else {
    // Two bytes a cell; substr stops at the end of a shorter image, and bytes beyond the last cell
    // are ignored.
    AppendPairs(image.substr(0, 2 * cells), picture.cells);
  }
  // A file that stops early is read as far as it goes: its header's height
  // alone makes no rows (eleven bytes could claim millions of cells).
  const size_t columns = static_cast<size_t>(picture.columns);
  // Rounded up, so a partly filled row is kept: 100 cells at 80 columns give 2 rows, and the
  // resize below blanks the last 60 cells. The column count is never 0 here.
  picture.rows = static_cast<int>(std::min<size_t>(picture.rows, (picture.cells.size() + columns - 1) / columns));
  picture.cells.resize(static_cast<size_t>(picture.rows) * columns, Cell{' ', 0x00});
  return picture;
}

}  // namespace ansireel

// PC console fonts in the PSF 1 and PSF 2 formats (Linux's console fonts,
// Debian's console-data), gzip-compressed or plain.
//
// A leaf reader: bytes in, a font or a typed error out. Glyphs are kept as
// rows of whole bytes, high bit leftmost, as both formats store them; any
// Unicode table after the glyphs is not needed and is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ansireel {

struct PsfFont {
  int width = 8;    // pixels
  int height = 16;  // pixels
  int glyph_count = 256;
  int bytes_per_row = 1;        // (width + 7) / 8
  std::vector<uint8_t> glyphs;  // glyph_count * height * bytes_per_row

  // Whether pixel (x, y) of glyph `code` is set; codes past the font's last
  // glyph are blank.
  bool Pixel(int code, int x, int y) const {
    if (code < 0 || code >= glyph_count || x < 0 || x >= width || y < 0 || y >= height) return false;
    const uint8_t row = glyphs[(static_cast<size_t>(code) * height + y) * bytes_per_row + x / 8];
    return (row >> (7 - x % 8)) & 1;
  }
};

enum class PsfError {
  kNotPsf,        // neither magic
  kTruncated,     // shorter than its header or its glyphs say
  kBadHeader,     // sizes no console font has
  kTooFewGlyphs,  // under 256 glyphs: not a PC character set
  kNotGzip,       // gzip data that does not inflate
};

// The one line a report of the error gives, e.g. "truncated font data".
std::string_view PsfErrorText(PsfError error);

using PsfResult = std::variant<PsfFont, PsfError>;

// Reads a font from its bytes; gzip data (magic 1F 8B) is inflated first.
PsfResult ReadPsf(std::string_view bytes);

// Sizes the reader accepts: glyphs up to 64 x 64 pixels and 4096 glyphs, a
// header under 64 KiB; a file claiming more is refused before anything is
// allocated for it.
inline constexpr int kPsfMaxGlyphSide = 64;
inline constexpr int kPsfMaxGlyphs = 4096;
inline constexpr uint32_t kPsfMaxHeaderBytes = 65536;
// Inflated fonts larger than this are refused as broken.
inline constexpr size_t kPsfMaxInflatedBytes = 4u << 20;

}  // namespace ansireel

// The PSF font reader on any bytes, plain or gzip: a font it gives has sizes
// a console font has and exactly the glyph bytes those sizes need, and the
// pixels of its first and last glyphs read within them (blank off the
// glyph); an error has its line of text.
#include "render/psf_font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const PsfResult result = ReadPsf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<PsfError>(&result)) {
    FUZZ_CHECK(!PsfErrorText(*error).empty());
    return 0;
  }
  const PsfFont& font = std::get<PsfFont>(result);
  FUZZ_CHECK(font.width >= 1 && font.width <= kPsfMaxGlyphSide);
  FUZZ_CHECK(font.height >= 1 && font.height <= kPsfMaxGlyphSide);
  FUZZ_CHECK(font.glyph_count >= 256 && font.glyph_count <= kPsfMaxGlyphs);
  FUZZ_CHECK(font.bytes_per_row == (font.width + 7) / 8);
  FUZZ_CHECK(font.glyphs.size() == static_cast<size_t>(font.glyph_count) * font.height * font.bytes_per_row);
  // Pixels off the glyph, and glyphs past the last, are blank.
  for (int code : {0, 255, font.glyph_count - 1, font.glyph_count}) {
    for (int y = -1; y <= font.height; ++y) {
      for (int x = -1; x <= font.width; ++x) {
        const bool on_glyph = code < font.glyph_count && x >= 0 && x < font.width && y >= 0 && y < font.height;
        if (font.Pixel(code, x, y)) FUZZ_CHECK(on_glyph);
      }
    }
  }
  return 0;
}

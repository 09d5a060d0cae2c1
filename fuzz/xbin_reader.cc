// The XBin reader on any bytes: a picture that keeps to its invariants, or
// a typed error with its text.
#include "formats/xbin_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/picture_writers.h"
#include "picture_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto read = ReadXBin(file);
  if (const auto* picture = std::get_if<BinaryPicture>(&read)) {
    CheckPicture(*picture);
    // Written again, compressed, it reads back to the same cells.
    if (picture->font && picture->font->glyph_count == 256) {
      std::array<Rgb, 16> palette{};
      if (picture->palette) palette = *picture->palette;
      const auto again = ReadXBin(WriteXBin(*picture, *picture->font, palette));
      FUZZ_CHECK(std::holds_alternative<BinaryPicture>(again));
      FUZZ_CHECK(std::get<BinaryPicture>(again).cells == picture->cells);
    }
  } else {
    FUZZ_CHECK(!XBinErrorText(std::get<1>(read)).empty());
  }
  return 0;
}

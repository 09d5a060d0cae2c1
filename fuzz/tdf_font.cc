// The TheDraw font reader on any bytes: every font it gives and every one
// it refuses has its own index, in file order; every letter's glyph is one
// of the font's; the drawing of each glyph stays within what it read.
#include "formats/tdf_font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "check.h"
#include "formats/tdf_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TdfResult result = ReadTdf(bytes);
  if (std::holds_alternative<TdfError>(result)) {
    FUZZ_CHECK(!TdfErrorText(std::get<TdfError>(result)).empty());
    return 0;
  }
  const TdfFile& file = std::get<TdfFile>(result);
  std::vector<bool> seen(file.fonts.size() + file.refused.size(), false);
  int last = -1;
  for (const TdfFont& font : file.fonts) {
    FUZZ_CHECK(font.index > last);
    last = font.index;
    FUZZ_CHECK(static_cast<size_t>(font.index) < seen.size() && !seen[static_cast<size_t>(font.index)]);
    seen[static_cast<size_t>(font.index)] = true;
    FUZZ_CHECK(font.name.size() <= 12 && font.name.find('\0') == std::string::npos);
    for (int16_t g : font.glyphOf) FUZZ_CHECK(g >= -1 && g < static_cast<int>(font.glyphs.size()));
    for (const TdfGlyph& glyph : font.glyphs) {
      FUZZ_CHECK(glyph.descenderRows >= 0 && glyph.Height() >= 0);
      size_t cells = 0;
      for (const auto& row : glyph.rows) cells += row.size();
      FUZZ_CHECK(cells <= size);
      ForEachCell(font, glyph, 18, [&](int column, int row, const TdfDrawnCell&) {
        FUZZ_CHECK(row >= 0 && static_cast<size_t>(row) < glyph.rows.size());
        FUZZ_CHECK(column >= 0 && static_cast<size_t>(column) < glyph.rows[static_cast<size_t>(row)].size());
      });
    }
    FUZZ_CHECK(LineWidth(font, "AaBb12 !~") >= 0);
  }
  for (const TdfRefusal& refusal : file.refused) {
    FUZZ_CHECK(static_cast<size_t>(refusal.index) < seen.size() && !seen[static_cast<size_t>(refusal.index)]);
    seen[static_cast<size_t>(refusal.index)] = true;
    FUZZ_CHECK(!TdfRefusalLine("f.tdf", refusal).empty());
  }
  return 0;
}

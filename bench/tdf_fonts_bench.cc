// Figures of the TheDraw fonts: how long the font browser's first opening
// takes to list a folder of 2,000 font files (the size of the public
// collections), cold from the files to the list, and how fast the reader
// reads a font. Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "fonts/tdf_catalogue.h"
#include "support/session.h"
#include "support/tdf_writer.h"

namespace {

using Clock = std::chrono::steady_clock;
using ansireel::testing::TdfFixtureFont;

// A font of 94 glyphs, 12 x 8 cells each, as the public colour fonts are:
// about 19 KB.
TdfFixtureFont BigColourFont(int n) {
  TdfFixtureFont f;
  f.name = "BENCH" + std::to_string(n % 1000);
  f.type = ansireel::TdfFontType::kColour;
  for (int c = 0; c < ansireel::kTdfGlyphCount; ++c) {
    ansireel::testing::TdfFixtureGlyph g{static_cast<char>('!' + c), 12, 8, {}};
    for (int r = 0; r < 8; ++r) {
      g.rows.push_back(ansireel::testing::ColourRow(std::string(12, '\xDB'), static_cast<uint8_t>(1 + (c + r) % 14)));
    }
    f.glyphs.push_back(g);
  }
  return f;
}

}  // namespace

void PrintTdfFontFigures() {
  constexpr int kFiles = 2000;
  ansireel::testing::TempDir dir;
  size_t bytes = 0;
  for (int i = 0; i < kFiles; ++i) {
    // Most files hold one font, every tenth three.
    std::vector<TdfFixtureFont> fonts = {BigColourFont(i)};
    if (i % 10 == 0) fonts = {BigColourFont(i), BigColourFont(i + 1), BigColourFont(i + 2)};
    const std::string file = ansireel::testing::TdfFileBytes(fonts);
    bytes += file.size();
    dir.Write("font" + std::to_string(i) + ".tdf", file);
  }
  const auto start = Clock::now();
  const std::vector<ansireel::TdfFontEntry> list = ansireel::ListTdfFonts({dir.path()});
  const double list_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("TheDraw fonts: %d files (%.1f MB), %zu fonts listed in %.1f ms (the browser's first opening)\n", kFiles,
              static_cast<double>(bytes) / 1e6, list.size(), list_ms);
  std::string problem;
  constexpr int kLoads = 500;
  const auto load_start = Clock::now();
  for (int i = 0; i < kLoads; ++i) ansireel::LoadTdfFont(list[static_cast<size_t>(i)], &problem);
  const double load_ms = std::chrono::duration<double, std::milli>(Clock::now() - load_start).count() / kLoads;
  std::printf("TheDraw fonts: one font read for the browser's sample in %.3f ms\n", load_ms);
}

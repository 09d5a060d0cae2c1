// Every glyph of every font stamped on a filled canvas: the cells it writes,
// the cells it leaves alone, the advance, and the art file, which must draw
// the same cells when replayed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/art_stream.h"
#include "core/cell_attribute.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "letter_fonts/font_descriptor.h"
#include "letter_fonts/font_engine.h"
#include "letter_fonts/font_sample.h"
#include "letter_fonts/font_test_support.h"
#include "support/session.h"
#include "system/cp437.h"

namespace ansireel::testing::fonts {
namespace {

constexpr int kColumn = 10;
constexpr int kRow = 5;
constexpr uint8_t kCanvasCharacter = '#';
constexpr uint8_t kCanvasAttribute = 0x5E;

struct Expectation {
  TextScreen page;
  int pieces = 0;  // runs of written cells, over all rows
};

// The page the glyph should leave, read straight from its rows.
Expectation Expected(const TextScreen& canvas, const FontDescriptor& font, const Glyph& glyph, uint8_t attribute,
                     uint8_t selected) {
  Expectation e{canvas, 0};
  for (int r = 0; r < font.height; ++r) {
    bool in_piece = false;
    for (size_t i = 0; i < glyph.rows[r].size(); ++i) {
      uint8_t ch = glyph.rows[r][i];
      const bool written = font.family == FontFamily::kLetter || ch != '.';
      if (written && !in_piece) ++e.pieces;
      in_piece = written;
      if (!written) continue;
      if (font.userCharacter) {
        EXPECT_EQ(ch, 'x');
        ch = selected;
      }
      e.page.PutCell(CellIndexOf(kColumn + static_cast<int>(i), kRow + r), ch, attribute);
    }
  }
  if (font.family == FontFamily::kLetter) e.pieces = font.height;  // one position per row
  return e;
}

class GlyphStamp : public ::testing::TestWithParam<size_t> {};

TEST_P(GlyphStamp, EveryGlyphWritesItsCellsOnlyAndAdvances) {
  const FontDescriptor& font = AllFonts()[GetParam()];
  RecordingEditor rec;
  Editor& ed = *rec.ed;
  TextScreen& screen = ed.pc.screen();
  ed.st.foreground = 3;  // brown on blue, unlike the canvas
  ed.st.background = 4;
  ComputeCellAttribute(ed);
  const uint8_t attribute = ed.st.cellAttribute;
  SelectCharacter(ed, 3);  // ♥
  RebuildUserRuns(ed);

  for (const Glyph& glyph : font.glyphs) {
    SCOPED_TRACE(std::string("font ") + std::string(font.name) + ", key " + glyph.key);
    FillCanvas(screen, kCanvasCharacter, kCanvasAttribute);
    const TextScreen canvas = screen;
    const Expectation want = Expected(canvas, font, glyph, attribute, 3);
    const size_t art_before = rec.Art().size();

    ed.st.cursorColumn = kColumn;
    ed.st.cursorRow = kRow;
    ed.art.ForceColourForm();  // each glyph's art starts with its colours
    if (font.family == FontFamily::kLetter) {
      StampLetterGlyph(ed, font, glyph);
    } else {
      StampOverlayGlyph(ed, font, glyph);
    }

    EXPECT_EQ(ScreenText(screen, kRow, kRow + font.height - 1), ScreenText(want.page, kRow, kRow + font.height - 1));
    EXPECT_TRUE(SameCanvas(screen, want.page));
    EXPECT_EQ(ed.st.cursorColumn, kColumn + glyph.advance);
    EXPECT_EQ(ed.st.cursorRow, kRow);

    const std::string art = rec.Art().substr(art_before);
    EXPECT_TRUE(SameCanvas(Replay(canvas, art), want.page)) << "the art file draws another picture";
    EXPECT_EQ(CursorPositionCount(art), want.pieces);

    TextScreen sample = canvas;
    EXPECT_EQ(StampSample(sample, font, kColumn, kRow, std::string(1, glyph.key), attribute, 3),
              kColumn + glyph.advance);
    EXPECT_TRUE(SameCanvas(sample, want.page)) << "the sample differs from the stamped glyph";
  }
}

std::string FontTestName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char c : AllFonts()[info.param].name) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllFonts, GlyphStamp, ::testing::Range<size_t>(0, 17), FontTestName);

// A sample of several glyphs lies them side by side, each at the advance of
// the one before; Space is a blank column in a letter font and a skipped one
// in an overlay font.
TEST(FontSample, GlyphsFollowTheirAdvances) {
  // The first `columns` cells of rows `first` to `last`, one line each.
  auto left = [](const TextScreen& screen, int first, int last, int columns) {
    std::string out;
    for (int row = first; row <= last; ++row) out += Cp437ToUtf8(screen.RowText(row).substr(0, columns)) + "\n";
    return out;
  };
  TextScreen screen;
  FillCanvas(screen, '#', 0x07);
  EXPECT_EQ(StampSample(screen, *FontForScan(21), 1, 1, "hi 1", 0x0E), 1 + 4 + 2 + 1 + 2);  // Y font
  EXPECT_EQ(left(screen, 1, 4, 10),
            "▄ ▄ ▄  ▄ #\n"
            "█▄█ █  █ #\n"
            "█ █ █  █ #\n"
            "##########\n");
  EXPECT_EQ(screen.GetCell(CellIndexOf(1, 1)).attribute, 0x0E);

  FillCanvas(screen, '#', 0x07);
  EXPECT_EQ(StampSample(screen, *FontForScan(110), 1, 1, "1 1", 0x07, 'o'), 1 + 3 + 1 + 3);  // user character
  EXPECT_EQ(left(screen, 1, 1, 8), "oo##oo##\n");
}

}  // namespace
}  // namespace ansireel::testing::fonts

// --open with a picture of another format: a wide XBin with its own palette
// (the canvas takes the nearest of the sixteen and says how many columns
// were left out), a member of a pack, and a 512-character font's upper half
// in the nearest shape of the lower.
#include <gtest/gtest.h>

#include "files/picture_canvas.h"
#include "formats/format_fixtures.h"
#include "formats/xbin_reader.h"
#include "support/bbs_page.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

TEST(OpenFormats, AWideXBinGivesItsFirstColumnsInTheNearestColours) {
  Session s;
  BinaryPicture picture = PatternPicture(100, 30);
  // Attribute 0x12 is colours 2 on 1: in the turned palette VGA's 7 on 6.
  picture.cells[0] = Cell{'A', 0x12};
  s.dir.Write("wide.xb", XBinFile(picture, kXBinPalette, Dac(TurnedPalette()), Pairs(picture)));
  s.options.recording.openPath = s.dir.File("wide.xb");
  const SessionRun run = s.Run("dump start.dump", "new");
  ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
  const TextScreen start = PageFromDump(s.dir.Read("start.dump").value_or(""));
  EXPECT_EQ(start.GetCell(0), (Cell{'A', 0x67}));
  EXPECT_EQ(start.GetCell(CellIndexOf(80, 2)).character, picture.At(79, 1).character);
  EXPECT_EQ(ScreenText(start, 24, 24).substr(0, 27), " 7 ROWS, 20 COLUMNS LEFT OU");
}

TEST(OpenFormats, TheUpperHalfOfA512CharacterFontTakesTheNearestShape) {
  PictureFont font;
  font.height = 8;
  font.glyph_count = 512;
  font.glyphs.assign(512 * 8, 0);
  for (int y = 0; y < 8; ++y) {
    font.glyphs['X' * 8 + y] = static_cast<uint8_t>(0x81 >> (y % 2));  // a pattern the lower half has
    font.glyphs[(256 + 1) * 8 + y] = static_cast<uint8_t>(0x81 >> (y % 2));
    font.glyphs[(256 + 2) * 8 + y] = 0x5A;  // one nothing below comes near
  }
  font.glyphs[(256 + 1) * 8] ^= 0x10;  // one dot off
  BinaryPicture picture;
  picture.columns = 3;
  picture.rows = 1;
  picture.cells = {Cell{1, 0x0F}, Cell{2, 0x09}, Cell{1, 0x07}};
  std::string file = XBinFile(picture, kXBinFont | kXBin512Characters,
                              std::string(font.glyphs.begin(), font.glyphs.end()), Pairs(picture));
  file[9] = 8;
  const OpenedPicture opened = PictureCanvas(file, "font.xb", std::nullopt);
  EXPECT_EQ(opened.canvas.GetCell(0), (Cell{'X', 0x0F}));  // bright picked the upper half
  EXPECT_EQ(opened.canvas.GetCell(1), (Cell{'?', 0x09}));
  EXPECT_EQ(opened.canvas.GetCell(2), (Cell{1, 0x07}));
}

}  // namespace
}  // namespace ansireel::testing

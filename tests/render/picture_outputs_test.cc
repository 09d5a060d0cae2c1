// What every picture shows alike: a cell whose exact colour changes under
// the same attribute changes in the GIF and the page too, and a picture's
// font of 512 characters draws its upper half in bright cells in the PNG,
// the GIF and the page.
#include <gtest/gtest.h>

#include "formats/xbin_reader.h"
#include "formats/format_fixtures.h"
#include "pc/exact_colour.h"
#include "render/page_reading.h"
#include "render/picture_decode.h"
#include "render/render_support.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

TEST(PictureOutputs, AnExactColourChangedUnderTheSameAttributeShows) {
  const uint32_t before = PackRgb(250, 10, 10), after = PackRgb(255, 0, 0);
  ASSERT_EQ(NearestVgaColour(before), NearestVgaColour(after));
  // The cell is drawn, some time passes, then it is drawn again in the
  // other colour: the attribute stays what it was.
  const std::string art = "\x1B[2J\x1B[38;2;250;10;10m\xDB\x1B[0m\x1B[5;1H" + std::string(60, '.') +
                          "\x1B[1;1H\x1B[38;2;255;0;0m\xDB\x1B[0m";
  TempDir dir;
  dir.Write("art.ans", art);
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --baud 2400 --fps 25").status, 0);
  const DecodedGif gif = DecodeGif(dir.Read("art.gif").value_or(""));
  ASSERT_TRUE(gif.ok);
  ASSERT_GE(gif.screens.size(), 2u);
  // The frames' own maps are the animation's colours so far: the last of
  // the longest names every index.
  std::vector<uint32_t> colours;
  for (const std::vector<uint32_t>& map : gif.frame_colours)
    if (map.size() >= colours.size()) colours = map;
  const auto dot = [&](size_t frame) { return colours.at(gif.screens[frame].At(2, 2)); };
  EXPECT_EQ(dot(gif.screens.size() - 1), after);
  bool shown_before = false;
  for (size_t frame = 0; frame + 1 < gif.screens.size(); ++frame) shown_before = shown_before || dot(frame) == before;
  EXPECT_TRUE(shown_before);

  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.html")).status, 0);
  const std::optional<PageRead> page = ReadPage(dir.Read("art.html").value_or(""));
  ASSERT_TRUE(page);
  const uint64_t second = art.rfind("\x1B[1;1H");
  EXPECT_EQ(ScreenAfter(*page, second).GetExact(0).foreground, before);
  EXPECT_EQ(ScreenAfter(*page, page->total_bytes).GetExact(0).foreground, after);
}

TEST(PictureOutputs, AFontOf512CharactersDrawsItsUpperHalfInBrightCells) {
  // Glyph 'A' of the lower half a full block's top row, of the upper half
  // its bottom row.
  PictureFont font;
  font.height = 16;
  font.glyph_count = 512;
  font.glyphs.assign(512 * 16, 0);
  font.glyphs['A' * 16] = 0xFF;
  font.glyphs[(256 + 'A') * 16 + 15] = 0xFF;
  BinaryPicture picture;
  picture.columns = 80;
  picture.rows = 25;
  picture.cells.assign(80 * 25, Cell{' ', 0x07});
  picture.cells[0] = Cell{'A', 0x07};
  picture.cells[1] = Cell{'A', 0x0F};
  TempDir dir;
  dir.Write("font.xb", XBinFile(picture, kXBinFont | kXBin512Characters,
                                std::string(font.glyphs.begin(), font.glyphs.end()), Pairs(picture)));
  ASSERT_EQ(Render(dir.File("font.xb") + " -o " + dir.File("font.png") + " --canvas screen").status, 0);
  const auto png = DecodePngRgb(dir.Read("font.png").value_or(""));
  ASSERT_TRUE(png);
  EXPECT_NE(png->At(0, 0), 0u);
  EXPECT_EQ(png->At(0, 15), 0u);
  EXPECT_EQ(png->At(8, 0), 0u);
  EXPECT_NE(png->At(8, 15), 0u);
  ASSERT_EQ(Render(dir.File("font.xb") + " -o " + dir.File("font.gif") + " --baud 0").status, 0);
  const DecodedGif gif = DecodeGif(dir.Read("font.gif").value_or(""));
  ASSERT_TRUE(gif.ok && !gif.screens.empty());
  EXPECT_EQ(ToRgb(gif.screens.back(), gif.palette), png->pixels);
  // The page carries all 512 glyphs, for its script to pick the half.
  ASSERT_EQ(Render(dir.File("font.xb") + " -o " + dir.File("font.html")).status, 0);
  EXPECT_NE(dir.Read("font.html").value_or("").find("\"glyphCount\":512"), std::string::npos);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// The tall PNG draws the exact colours of the rows that scrolled off the
// screen, as of those on it, and a Tundra picture's own colours.
TEST(PictureOutputs, TheTallPngDrawsExactColours) {
  std::string art = "\x1B[38;2;1;2;3m\x1B[48;2;200;100;50m\xDC\x1B[0m\r\n";
  for (int row = 2; row <= 30; ++row) art += "row " + std::to_string(row) + "\r\n";
  TempDir dir;
  dir.Write("art.ans", art);
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.png")).status, 0);
  const auto tall = DecodePngRgb(dir.Read("art.png").value_or(""));
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->height, 30 * 16);
  EXPECT_EQ(tall->At(0, 0), PackRgb(200, 100, 50));   // the half block's top: background
  EXPECT_EQ(tall->At(0, 15), PackRgb(1, 2, 3));       // its bottom: foreground

  std::string tundra("\x18TUNDRA24", 9);
  tundra += '\x01' + U32BigEndian(0) + U32BigEndian(0);
  tundra += "\x06\xDC";
  tundra += std::string("\0\x0A\x14\x1E", 4) + std::string("\0\xC8\x64\x32", 4);
  tundra += '\x01' + U32BigEndian(1) + U32BigEndian(0);
  dir.Write("art.tnd", tundra);
  ASSERT_EQ(Render(dir.File("art.tnd") + " -o " + dir.File("tundra.png")).status, 0);
  const auto picture = DecodePngRgb(dir.Read("tundra.png").value_or(""));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->At(0, 0), PackRgb(200, 100, 50));
  EXPECT_EQ(picture->At(0, 15), PackRgb(10, 20, 30));
}

}  // namespace
}  // namespace ansireel::testing

/*
 * Checks the rasteriser, the scaler and the PNG and GIF encoders dot by dot. Raster tests draw a
 * single cell and compare it with the font's own dots. Encoder tests build images of colour
 * indexes by hand, encode them, decode the bytes again and compare the pictures, along with
 * palettes, delays and colour maps where these matter. A GifAnimation takes its frames in showing
 * order, and its bytes are decoded only after Finish.
 */
#include "render/raster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/gif_encoder.h"
#include "render/picture_decode.h"
#include "render/png_encoder.h"
#include "render/psf_fixtures.h"

namespace ansireel {
namespace {

// Glyphs are 8 x 4 dots. std::get throws if the font is refused, so a broken fixture cannot pass
// unnoticed.
PsfFont FixtureFont() { return std::get<PsfFont>(ReadPsf(testing::Psf1Font(4, false))); }

CellGrid OneRow(std::initializer_list<Cell> cells) {
  CellGrid grid;
  grid.columns = static_cast<int>(cells.size());
  grid.rows = 1;
  grid.cells = cells;
  return grid;
}

// Which colour each dot of a cell gets, for every style a cell is drawn in.
TEST(Raster, CellsTakeTheirGlyphInTheirColours) {
  const PsfFont font = FixtureFont();
  // The attribute's low four bits are the foreground and the next three the background. Bit 7
  // means blink, or a bright background with iCE colours: 0x9E is 14 on 1 in the first reading and
  // 14 on 9 in the second. A hidden blink draws the glyph in its background colour.
  const struct {
    const char* name;
    Cell cell;
    RasterStyle style;
    uint8_t foreground, background;
  } cases[] = {
      {"plain", {0x41, 0x1E}, {}, 14, 1},
      {"blink, visible phase", {0x41, 0x9E}, {}, 14, 1},
      {"blink, hidden phase", {0x41, 0x9E}, {.blink_visible = false}, 1, 1},
      {"iCE: bright background", {0x41, 0x9E}, {.ice_colours = true}, 14, 9},
      {"iCE: nothing hides", {0x41, 0xFE}, {.ice_colours = true, .blink_visible = false}, 14, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedImage image = Rasterise(OneRow({c.cell}), font, c.style);
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(image.At(x, y), font.Pixel(c.cell.character, x, y) ? c.foreground : c.background) << x << "," << y;
  }
}

TEST(Raster, NinePixelCellsCarryOnlyTheLineGraphicsIntoTheNinthColumn) {
  const PsfFont font = FixtureFont();
  // 0xBF and 0xC0, then 0xDF and 0xE0, stand on either side of the range's two ends.
  for (int code : {0x41, 0xBF, 0xC0, 0xC4, 0xDF, 0xE0}) {
    SCOPED_TRACE(code);
    const IndexedImage image =
        Rasterise(OneRow({{static_cast<uint8_t>(code), 0x0F}}), font, {.nine_pixel_cells = true});
    ASSERT_EQ(image.width, 9);
    const bool carries = code >= 0xC0 && code <= 0xDF;
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) EXPECT_EQ(image.At(x, y), font.Pixel(code, x, y) ? 15 : 0);
      // Dot 7 is the low bit of the fixture's row, which is odd when code + y is odd. It therefore
      // alternates from row to row, and each code is tried with the dot both set and clear.
      EXPECT_EQ(image.At(8, y), carries && font.Pixel(code, 7, y) ? 15 : 0) << y;
    }
  }
}

TEST(Raster, ScaleRepeatsEachPixelInABlock) {
  IndexedImage image(2, 1);
  image.pixels = {3, 12};
  const IndexedImage scaled = ScaleNearest(image, 3);
  ASSERT_EQ(scaled.width, 6);
  ASSERT_EQ(scaled.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(scaled.At(x, y), x < 3 ? 3 : 12);
}

PicturePalette TestPalette() {
  PicturePalette palette{};
  for (int i = 0; i < 16; ++i) palette[i] = {uint8_t(i * 16), uint8_t(255 - i), uint8_t(i * 3)};
  return palette;
}

TEST(PngEncoder, StoresFourBitIndexesAndThePalette) {
  IndexedImage image(7, 3);  // odd width: the last byte of a row is half used
  // Steps of 5 modulo 16 pass through all sixteen indexes within the 21 dots. The first row is 0,
  // 5, 10, 15, 4, 9, 14.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 5 % 16);
  const testing::DecodedPng decoded = testing::DecodePng(EncodePng(image, TestPalette()));
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.bit_depth, 4);
  EXPECT_EQ(decoded.colour_type, 3 /* PNG_COLOR_TYPE_PALETTE */);
  EXPECT_EQ(decoded.image, image);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(decoded.palette[i].r, TestPalette()[i].r);
}

TEST(PngEncoder, ScalesRowByRowAsTheWholePictureWould) {
  IndexedImage image(5, 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 3 % 16);
  // Five dots at scale 3 make rows of 15, so a scaled row also ends in a half-used byte.
  const testing::DecodedPng decoded = testing::DecodePng(EncodePng(image, TestPalette(), 3));
  ASSERT_TRUE(decoded.ok);
  EXPECT_EQ(decoded.image, ScaleNearest(image, 3));
}

TEST(GifEncoder, FramesCompositeBackToWhatWasGiven) {
  IndexedImage first(10, 6, 1);
  IndexedImage second = first;
  // Pixels are stored row by row, so this is column 3 of row 2.
  second.pixels[2 * 10 + 3] = 7;  // one changed pixel
  IndexedImage third = second;    // nothing changed
  IndexedImage fourth(10, 6, 4);  // everything changed
  GifAnimation gif(10, 6, TestPalette(), "Title by Author");
  gif.AddFrame(first, 4);
  gif.AddFrame(second, 4);
  gif.AddFrame(third, 4);
  gif.AddFrame(fourth, 500);
  const std::string bytes = gif.Finish();
  const testing::DecodedGif decoded = testing::DecodeGif(bytes);
  ASSERT_TRUE(decoded.ok);
  EXPECT_TRUE(decoded.loops);
  EXPECT_EQ(decoded.comment, "Title by Author");
  // The frame that changed nothing is the one before shown longer.
  EXPECT_EQ(decoded.delays_cs, (std::vector<int>{4, 8, 500}));
  ASSERT_EQ(decoded.screens.size(), 3u);
  EXPECT_EQ(decoded.screens[0], first);
  EXPECT_EQ(decoded.screens[1], third);
  EXPECT_EQ(decoded.screens[2], fourth);
}

// A pause is one frame however long, split only at GIF's longest delay;
// the sixteen colours are the whole colour map, and a frame whose changed
// pixels use all sixteen goes without transparency.
TEST(GifEncoder, PausesAreOneFrameAndSixteenColoursSuffice) {
  IndexedImage first(16, 2, 0);
  std::fill_n(first.pixels.begin(), 16, 1);
  // Row 0 of the new image runs from 15 down to 0 over a row of 1s, so its dot 14 is 1 as before
  // and does not count as changed. The second row, going from 0 to 1, supplies that colour. All
  // sixteen are then in use and none is left to mean transparent.
  IndexedImage all = first;  // changed pixels of every colour (1 in row 2)
  for (int x = 0; x < 16; ++x) all.pixels[x] = static_cast<uint8_t>(15 - x), all.pixels[16 + x] = 1;
  IndexedImage one = all;
  one.pixels[5] = 0;
  std::string bytes;
  GifAnimation gif(16, 2, TestPalette(), "", StringSink(bytes));
  gif.AddFrame(first, 10);
  // 22,500 repeats of 4 add 90,000 to the first frame's 10.
  for (int i = 0; i < 22500; ++i) gif.AddFrame(first, 4);  // 15 minutes of nothing
  gif.AddFrame(all, 10);
  // Hold lengthens the frame already added. Its 10 plus twice the longest delay comes out as two
  // full delays and a last one of 10.
  gif.Hold(2 * kGifMostDelayCs);
  gif.AddFrame(one, 500);
  gif.Finish();
  const testing::DecodedGif decoded = testing::DecodeGif(bytes);
  ASSERT_TRUE(decoded.ok);
  // Full delays come first and the remainder last. The first picture takes two entries, the second
  // three and the last one, so screens 0 and 1 show first, 2 to 4 show all, and 5 shows one.
  EXPECT_EQ(decoded.delays_cs, (std::vector<int>{kGifMostDelayCs, 10 + 90000 - kGifMostDelayCs, kGifMostDelayCs,
                                                 kGifMostDelayCs, 10, 500}));
  ASSERT_EQ(decoded.screens.size(), 6u);
  EXPECT_EQ(decoded.screens[1], first);
  EXPECT_EQ(decoded.screens[2], all);
  EXPECT_EQ(decoded.screens[4], all);
  EXPECT_EQ(decoded.screens[5], one);
  // The bound is far below one byte for each of the 22,500 repeats, so they cannot have been
  // stored as frames.
  EXPECT_LT(bytes.size(), 400u);
  // Header, logical screen, then a global map of 16 entries (size field 3).
  EXPECT_EQ(static_cast<uint8_t>(bytes[10]) & 0x87, 0x83);
}

// Exact colours get indexes past the sixteen; a frame that shows one has
// the animation's colours as its own map, the others keep the global one.
TEST(GifEncoder, ExactColoursGoIntoAFramesOwnMap) {
  std::string bytes;
  GifAnimation gif(8, 2, TestPalette(), "", StringSink(bytes));
  const uint8_t orange = gif.IndexOf(0xFF8000), teal = gif.IndexOf(0x008080);
  // Asking again for a known colour must return the index it already has.
  EXPECT_EQ(gif.IndexOf(0xFF8000), orange);
  EXPECT_GE(orange, 16);
  EXPECT_NE(orange, teal);
  const Rgb vga_red = TestPalette()[4];
  // A colour the palette already holds, here {64, 251, 12}, gets its palette index and no new one.
  EXPECT_EQ(gif.IndexOf(static_cast<uint32_t>(vga_red.r) << 16 | vga_red.g << 8 | vga_red.b), 4);
  IndexedImage first(8, 2, 1), second = first, third = first;
  second.pixels[3] = orange, second.pixels[12] = teal;
  third = second;
  // Only this dot changes, to a palette colour. The exact colours remain on screen from the frame
  // before, so the third frame needs no map of its own although its full picture still shows them.
  third.pixels[0] = 2;
  gif.AddFrame(first, 10);
  gif.AddFrame(second, 10);
  gif.AddFrame(third, 10);
  gif.Finish();
  const testing::DecodedGif decoded = testing::DecodeGif(bytes);
  ASSERT_TRUE(decoded.ok);
  ASSERT_EQ(decoded.screens.size(), 3u);
  EXPECT_EQ(decoded.screens[1], second);
  EXPECT_EQ(decoded.screens[2], third);
  EXPECT_EQ(decoded.frame_colours[0].size(), 16u);
  ASSERT_GT(decoded.frame_colours[1].size(), static_cast<size_t>(teal));
  EXPECT_EQ(decoded.frame_colours[1][orange], 0xFF8000u);
  EXPECT_EQ(decoded.frame_colours[1][teal], 0x008080u);
  EXPECT_EQ(decoded.frame_colours[2].size(), 16u);
}

}  // namespace
}  // namespace ansireel

// The PNG writer: its band-by-band zlib stream, and pictures written
// straight from cells against a plain reading of what each dot should be.
#include "render/picture_png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <set>

#include "render/picture_decode.h"
#include "render/png_encoder.h"
#include "render/png_writer.h"
#include "render/psf_fixtures.h"
#include "render/render_support.h"
#include "render/replay_render.h"
#include "render/zlib_bands.h"
#include "support/session.h"

namespace ansireel {
namespace {

// Unpacks a whole zlib stream in one call into a 64 MiB buffer, then trims it to the size
// uncompress reports. Any failure, a cut stream included, comes back as the words "not zlib",
// which match no expected bytes, so the caller's comparison fails.
std::string Inflate(const std::string& zlib) {
  std::string out(64u << 20, '\0');
  uLongf size = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(zlib.data()),
                 zlib.size()) != Z_OK)
    return "not zlib";
  out.resize(size);
  return out;
}

// Bands joined end to end are one stream, whatever the bits left in each
// band's last byte: many small bands of text-like and of noisy bytes.
TEST(ZlibBands, BandsJoinIntoOneStream) {
  std::string text, noise;
  // A fixed seed gives the same noise on every run. The byte is taken from bits 16 to 23 because
  // the low bits of such a generator repeat after a few steps.
  uint32_t state = 5;
  for (int i = 0; i < 300000; ++i) {
    text += "row of text in colours "[i % 23];
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>(state >> 16);
  }
  // Bands and pieces are out of step on purpose. Pieces of 7 end a 1000-byte band in mid-piece,
  // one piece of 1000 spans three bands of 333 and a byte more, and a band of 1 << 20 is never
  // filled by 300,000 bytes.
  const struct {
    const std::string* bytes;
    size_t band;
    size_t piece;
  } cases[] = {{&text, 1000, 7}, {&text, 4096, 4096}, {&noise, 333, 1000}, {&noise, 70000, 50},
               {&text, 1 << 20, 65536}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band);
    std::string out;
    ZlibBands zlib(StringSink(out), 6, c.band);
    // substr stops at the end of the text, so the last piece may be short: 300,000 bytes in sevens
    // leave a piece of one byte.
    for (size_t at = 0; at < c.bytes->size(); at += c.piece) zlib.Append(std::string_view(*c.bytes).substr(at, c.piece));
    zlib.Finish();
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 300,000 bytes.
    EXPECT_TRUE(Inflate(out) == *c.bytes);
  }
  std::string empty;
  // With nothing appended, Finish must still write a complete stream: no output at all would come
  // back from Inflate as "not zlib".
  ZlibBands none(StringSink(empty));
  none.Finish();
  EXPECT_EQ(Inflate(empty), "");
}

// Packs a palette colour as 0xRRGGBB, the form exact colours have, so {255, 128, 0} becomes
// 0xFF8000 and both kinds can be compared as one number.
uint32_t Key(const Rgb& c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; }

// What every dot of a grid's picture is, read plainly from the font, the
// cell's colours and its exact colours.
testing::RgbPicture Expected(const CellGrid& grid, const PsfFont& given, const RasterStyle& style,
                             const PicturePalette& given_palette, int scale) {
  // A font or palette carried by the grid wins over the one passed in.
  const PsfFont& font = grid.font ? *grid.font : given;
  const PicturePalette palette = grid.palette.value_or(given_palette);
  const int cw = CellWidth(font, style);
  testing::RgbPicture out{grid.columns * cw * scale, grid.rows * font.height * scale, {}};
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column) {
      const size_t i = static_cast<size_t>(row) * grid.columns + column;
      const Cell cell = grid.cells[i];
      const CellColours colours = ColoursOf(cell.attribute, style);
      // An empty rgb has no entry i to read, so a default one takes its place.
      const CellRgb exact = grid.rgb.empty() ? CellRgb{} : grid.rgb[i];
      // kAttributeColour means "no exact colour here". Foreground and background are decided
      // separately, so one cell can mix an exact colour with a palette colour.
      const uint32_t fg = exact.foreground != kAttributeColour ? exact.foreground : Key(palette[colours.foreground]);
      const uint32_t bg = exact.background != kAttributeColour ? exact.background : Key(palette[colours.background]);
      for (int y = 0; y < font.height; ++y)
        for (int x = 0; x < cw; ++x) {
          // Past the font's width only characters 0xC0 to 0xDF have dots: they repeat the glyph's
          // last column, and the rest show background there. For the 64-dot font, dot 64 repeats
          // dot 63.
          const bool line = cell.character >= 0xC0 && cell.character <= 0xDF;
          const bool on = x < font.width ? font.Pixel(cell.character, x, y)
                                         : line && font.Pixel(cell.character, font.width - 1, y);
          // Each font dot fills a scale x scale block. At scale 2 with a 16-dot font, row 1's dot
          // row 2 lands on picture rows (16 + 2) * 2 = 36 and 37.
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx)
              out.pixels[static_cast<size_t>((row * font.height + y) * scale + sy) * out.width +
                         (column * cw + x) * scale + sx] = on ? fg : bg;
        }
    }
  return out;
}

PsfFont FixtureFont(int width, int height) {
  return std::get<PsfFont>(ReadPsf(testing::Psf2Font(width, height, 256)));
}

CellGrid Grid(int columns, int rows) {
  CellGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  // Both factors are odd, so each low byte runs through all 256 values before repeating. Cell 37
  // gets character 259 - 256 = 3 and attribute 481 - 256 = 225.
  for (int i = 0; i < columns * rows; ++i)
    grid.cells.push_back(Cell{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13)});
  return grid;
}

// Exact colours: `count` distinct ones over the grid's cells.
void Paint(CellGrid& grid, int count) {
  grid.rgb.assign(grid.cells.size(), CellRgb{});
  // Every third cell keeps its default entry. Of the others, odd cells have an exact foreground
  // over the attribute's background, and even cells have both colours exact.
  for (size_t i = 0; i < grid.cells.size(); ++i)
    if (i % 3 != 0) grid.rgb[i] = CellRgb{static_cast<uint32_t>((i % count) * 0x010305) & 0xFFFFFF, i % 2 ? kAttributeColour : 0x123456};
}

TEST(PicturePng, DotsAreTheCellsAtEveryScaleFontAndColourForm) {
  const PsfFont vga = FixtureFont(8, 16);
  const PicturePalette palette = VgaPicturePalette();
  PicturePalette own{};
  for (int i = 0; i < 16; ++i) own[i] = Rgb{static_cast<uint8_t>(i * 16), 0, static_cast<uint8_t>(255 - i)};
  struct Case {
    const char* what;
    CellGrid grid;
    PsfFont font;
    RasterStyle style;
    int scale;
    int bit_depth;
    int colour_type;
  };
  std::vector<Case> cases;
  cases.push_back({"8-dot cells", Grid(80, 3), vga, {}, 1, 4, 3});
  cases.push_back({"9-dot cells, scale 2", Grid(80, 2), vga, {.nine_pixel_cells = true}, 2, 4, 3});
  cases.push_back({"12 x 20 font, scale 3", Grid(80, 2), FixtureFont(12, 20), {.ice_colours = true}, 3, 4, 3});
  cases.push_back({"blink hidden, scale 4", Grid(80, 1), vga, {.blink_visible = false}, 4, 4, 3});
  cases.push_back({"160 columns", Grid(160, 2), vga, {}, 1, 4, 3});
  // Here a cell is one dot wider than 64, so its dots do not fit in a 64-bit word.
  cases.push_back({"64-dot font in 65-dot cells", Grid(80, 1), FixtureFont(64, 8), {.nine_pixel_cells = true}, 1, 4, 3});
  Case own_palette{"the picture's palette and font", Grid(80, 2), vga, {}, 1, 4, 3};
  own_palette.grid.palette = own;
  // This font is 8 dots high and the one passed in is 16, so using the wrong one would double the
  // picture's height and fail the size check.
  own_palette.grid.font = std::make_shared<PsfFont>(FixtureFont(8, 8));
  cases.push_back(own_palette);
  Case few{"exact colours, 16 at most", Grid(80, 2), vga, {}, 1, 4, 3};
  // One attribute for all cells keeps the count low: eight exact foregrounds, 0x123456 and palette
  // colours 7 and 0 make eleven at most. Grid's own attributes would bring in all sixteen palette
  // colours as well.
  for (Cell& cell : few.grid.cells) cell.attribute = 0x07;
  Paint(few.grid, 12);
  cases.push_back(few);
  Case many{"exact colours, 256 at most", Grid(80, 4), vga, {}, 2, 8, 3};
  // At most 200 foregrounds, one exact background and 16 palette colours make 217, which still
  // fits an 8-bit palette.
  Paint(many.grid, 200);
  cases.push_back(many);
  Case more{"exact colours beyond 256", Grid(80, 8), vga, {.nine_pixel_cells = true}, 1, 8, 2};
  // Two thirds of the 600 values fall on painted cells, which gives 400 different foregrounds. No
  // PNG palette holds that many, so truecolour is expected.
  Paint(more.grid, 600);
  cases.push_back(more);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string png;
    WriteGridPng(c.grid, c.font, c.style, palette, c.scale, StringSink(png));
    // The bit depth follows 8 signature bytes, 8 of chunk length and type, and 8 of width and
    // height, so it is byte 24 and the colour type is byte 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], c.bit_depth);  // IHDR
    EXPECT_EQ(png[25], c.colour_type);
    const auto picture = testing::DecodePngRgb(png);
    ASSERT_TRUE(picture);
    const testing::RgbPicture expected = Expected(c.grid, c.font, c.style, palette, c.scale);
    ASSERT_EQ(picture->width, expected.width);
    ASSERT_EQ(picture->height, expected.height);
    EXPECT_TRUE(picture->pixels == expected.pixels);
  }
}

// The 4-bit picture of the editor's own files is the rasteriser's, dot for
// dot: a picture written from cells and one from the raster agree.
TEST(PicturePng, CellsAndRasterGiveOnePicture) {
  const PsfFont vga = FixtureFont(8, 16);
  const CellGrid grid = Grid(80, 5);
  for (int scale : {1, 2}) {
    std::string direct;
    WriteGridPng(grid, vga, {}, VgaPicturePalette(), scale, StringSink(direct));
    const testing::DecodedPng a = testing::DecodePng(direct);
    // The decoded colour indexes are compared rather than the files, so the two routes are free to
    // compress differently.
    const testing::DecodedPng b = testing::DecodePng(EncodePng(Rasterise(grid, vga, {}), VgaPicturePalette(), scale));
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.image, b.image);
  }
}

// A picture taller than a PNG viewer opens is cut at 1,000,000 dot rows,
// with a line that says so: here a font of 1 x 64 dots, 15,625 rows.
TEST(PicturePng, APictureTooTallIsCutWithALine) {
  testing::TempDir dir;
  dir.Write("thin.psf", testing::Psf2Font(1, 64, 256));
  std::string art;
  // At 64 dots a line, 15,700 lines would need 1,004,800 dot rows, so the last 75 lines must go.
  for (int line = 0; line < 15700; ++line) art += "x\r\n";
  dir.Write("tall.ans", art);
  const testing::RenderRun run =
      testing::Render(dir.File("tall.ans") + " -o " + dir.File("tall.png") + " --font " + dir.File("thin.psf"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.report, "ansireel: " + dir.File("tall.ans") +
                            " is 15700 rows tall; the PNG keeps its first 15625 (1000000 dots, the most a PNG viewer "
                            "opens)");
  const std::string png = dir.Read("tall.png").value_or("");
  ASSERT_GT(png.size(), 24u);
  // Reads a big-endian number. Each char goes through uint8_t first, because a signed char of 0x80
  // or more would spread its sign over the higher bytes.
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
           static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(u32(16), 80u);
  EXPECT_EQ(u32(20), static_cast<uint32_t>(kMostPngRows));
  // Below the cap nothing is said.
  dir.Write("short.ans", "x\r\n");
  EXPECT_EQ(testing::Render(dir.File("short.ans") + " -o " + dir.File("short.png")).report, "");
}

}  // namespace
}  // namespace ansireel

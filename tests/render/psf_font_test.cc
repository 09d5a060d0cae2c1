/*
 * Feeds ReadPsf fonts built in memory, plain and gzipped, and checks the font or the error it
 * returns. Good fonts are checked for their sizes and for one glyph row read back dot by dot
 * through Pixel. Broken ones are made by cutting a good font short or by giving its header false
 * sizes, and each must give its own error. The last test reads an installed font and needs that
 * file on the machine.
 */
#include "render/psf_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "render/psf_fixtures.h"

namespace ansireel {
namespace {

using testing::FixtureRow;
using testing::Gzip;
using testing::Psf1Font;
using testing::Psf2Font;
using testing::Psf2Header;

struct GoodCase {
  const char* name;
  std::string bytes;
  int width, height, glyphs;
};

TEST(PsfFont, ReadsBothVersionsPlainAndPacked) {
  const GoodCase cases[] = {
      {"psf1 8x16", Psf1Font(16, false), 8, 16, 256},
      {"psf1 512 glyphs", Psf1Font(8, true), 8, 8, 512},
      {"psf2 8x8", Psf2Font(8, 8, 256), 8, 8, 256},
      {"psf2 12 wide, two bytes a row", Psf2Font(12, 10, 256), 12, 10, 256},
      {"psf2 longer header", Psf2Font(8, 14, 256, 40), 8, 14, 256},
      {"gzip psf1", Gzip(Psf1Font(16, false)), 8, 16, 256},
      {"gzip psf2", Gzip(Psf2Font(8, 16, 512)), 8, 16, 512},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PsfResult result = ReadPsf(c.bytes);
    // The message after << is evaluated only when the check fails. On success std::get<PsfError>
    // would throw, as the result then holds a font.
    ASSERT_TRUE(std::holds_alternative<PsfFont>(result)) << PsfErrorText(std::get<PsfError>(result));
    const PsfFont& font = std::get<PsfFont>(result);
    EXPECT_EQ(font.width, c.width);
    EXPECT_EQ(font.height, c.height);
    EXPECT_EQ(font.glyph_count, c.glyphs);
    // Glyph 65's last row, read back through Pixel against the stored byte.
    const int y = c.height - 1;
    // The leftmost dot is a byte's top bit. Dot 9 of the 12-wide font is in byte 1, shifted down
    // by 7 - 1 = 6.
    for (int x = 0; x < c.width; ++x)
      EXPECT_EQ(font.Pixel(65, x, y), ((FixtureRow(65, y, x / 8) >> (7 - x % 8)) & 1) != 0) << x;
  }
}

TEST(PsfFont, RefusesBrokenFonts) {
  std::string wrong_glyph_size = Psf2Font(8, 16, 256);
  // Glyph size is the sixth 32-bit field, low byte first, so byte 20 changes 16 to 15.
  wrong_glyph_size[20] = 15;  // bytes per glyph no longer height x row bytes
  const std::string psf2 = Psf2Font(8, 16, 256);
  // Cuts fall just short of what is needed: 31 header bytes of 32, one glyph of 256 missing, one
  // last byte missing. The huge sizes would wrap in 32-bit arithmetic: 0x10000000 glyphs of 16
  // bytes come to exactly 2^32, which would look like 0. The three-byte header is given its length
  // because its zero byte would otherwise end the string.
  const struct {
    const char* name;
    std::string bytes;
    PsfError error;
  } cases[] = {
      {"empty", "", PsfError::kNotPsf},
      {"text", "hello, world", PsfError::kNotPsf},
      {"psf1 header cut", std::string("\x36\x04\x00", 3), PsfError::kTruncated},
      {"psf1 glyphs cut", Psf1Font(16, false).substr(0, 4 + 255 * 16), PsfError::kTruncated},
      {"psf1 height 0", Psf1Font(0, false), PsfError::kBadHeader},
      {"psf2 header cut", psf2.substr(0, 31), PsfError::kTruncated},
      {"psf2 glyphs cut", psf2.substr(0, psf2.size() - 1), PsfError::kTruncated},
      {"psf2 header size past the file", Psf2Font(8, 16, 256, 60000).substr(0, 100), PsfError::kTruncated},
      {"psf2 header size huge", Psf2Header(8, 16, 256, 0x7FFFFFF0), PsfError::kBadHeader},
      {"psf2 header size under 32", Psf2Font(8, 16, 256, 16), PsfError::kBadHeader},
      {"psf2 glyph count huge", Psf2Header(8, 16, 0x10000000), PsfError::kBadHeader},
      {"psf2 width huge", Psf2Header(0x40000000, 1, 256), PsfError::kBadHeader},
      {"psf2 bytes per glyph wrong", wrong_glyph_size, PsfError::kBadHeader},
      {"psf2 too few glyphs", Psf2Font(8, 16, 128), PsfError::kTooFewGlyphs},
      {"gzip cut", Gzip(psf2).substr(0, 40), PsfError::kNotGzip},
      {"gzip of gzip", Gzip(Gzip(psf2)), PsfError::kNotPsf},
      {"gzip of text", Gzip("not a font at all"), PsfError::kNotPsf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PsfResult result = ReadPsf(c.bytes);
    ASSERT_TRUE(std::holds_alternative<PsfError>(result));
    EXPECT_EQ(std::get<PsfError>(result), c.error) << PsfErrorText(std::get<PsfError>(result));
  }
}

// The font the renderer uses by default, from Debian's console-data.
TEST(PsfFont, ReadsTheConsoleDataVgaFont) {
  std::ifstream in("/usr/share/consolefonts/default8x16.psf.gz", std::ios::binary);
  ASSERT_TRUE(in) << "console-data is not installed (make deps installs it)";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const PsfResult result = ReadPsf(bytes.str());
  ASSERT_TRUE(std::holds_alternative<PsfFont>(result));
  const PsfFont& font = std::get<PsfFont>(result);
  EXPECT_EQ(font.width, 8);
  EXPECT_EQ(font.height, 16);
  // Code page 437 order: 0xDB is the full block, 0x20 a blank, and the
  // lower and upper half blocks 0xDC and 0xDF fill each other's gaps.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_TRUE(font.Pixel(0xDB, x, y));
      EXPECT_FALSE(font.Pixel(0x20, x, y));
      EXPECT_NE(font.Pixel(0xDC, x, y), font.Pixel(0xDF, x, y)) << x << "," << y;
    }
  // The loop would also pass with the two half blocks swapped. One dot in the bottom row settles
  // that 0xDC is the lower one.
  EXPECT_TRUE(font.Pixel(0xDC, 0, 15));
}

}  // namespace
}  // namespace ansireel

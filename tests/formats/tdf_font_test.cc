// The TheDraw font reader on fixtures written by the test writer: every
// type, several fonts in a file, names, descender rows, missing and shared
// glyphs, and damaged fonts refused alone.
#include "formats/tdf_font.h"

#include <gtest/gtest.h>

#include "support/tdf_writer.h"

namespace ansireel::testing {
namespace {

// A refused file is recorded as a failure here and comes back as an empty TdfFile, so callers
// check the number of fonts or use at(0), which throws, before they rely on one.
TdfFile Read(const std::string& bytes) {
  TdfResult result = ReadTdf(bytes);
  EXPECT_TRUE(std::holds_alternative<TdfFile>(result));
  return std::holds_alternative<TdfFile>(result) ? std::get<TdfFile>(result) : TdfFile{};
}

// Drops the colours, so that a row can be compared with a plain string.
std::string Characters(const std::vector<TdfCell>& row) {
  std::string s;
  for (const TdfCell& c : row) s += static_cast<char>(c.character);
  return s;
}

TEST(TdfReader, ReadsEveryTypeAndSeveralFontsInAFile) {
  const TdfFile file = Read(TdfFileBytes({BlockFixture(), ColourFixture(), OutlineFixture()}));
  ASSERT_EQ(file.fonts.size(), 3u);
  EXPECT_TRUE(file.refused.empty());
  const TdfFont& block = file.fonts[0];
  EXPECT_EQ(block.name, "BLOCKY");
  EXPECT_EQ(block.type, TdfFontType::kBlock);
  EXPECT_EQ(block.spacing, 1);
  EXPECT_EQ(block.GlyphsPresent(), 2);
  EXPECT_EQ(block.Height(), 3);
  ASSERT_NE(block.GlyphFor('A'), nullptr);
  EXPECT_EQ(Characters(block.GlyphFor('A')->rows[2]), "\xDB\xFF\xDB");
  EXPECT_EQ(block.GlyphFor('C'), nullptr);
  // A space without a glyph of its own gives null like another missing letter; the reader makes up
  // no blank glyph for it.
  EXPECT_EQ(block.GlyphFor(' '), nullptr);

  const TdfFont& colour = file.fonts[1];
  EXPECT_EQ(colour.index, 1);
  EXPECT_EQ(colour.type, TdfFontType::kColour);
  const TdfGlyph& a = *colour.GlyphFor('A');
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_EQ(a.rows[1][1], (TdfCell{' ', 0x40}));  // a space cell keeps its colours
  EXPECT_EQ(a.rows[1][2], (TdfCell{0xDB, 0x4E}));

  const TdfFont& outline = file.fonts[2];
  EXPECT_EQ(outline.index, 2);
  // An outline font keeps its letter codes as they are in the file; they are not turned into line
  // characters on reading.
  EXPECT_EQ(Characters(outline.GlyphFor('A')->rows[2]), "C@OD");
}

TEST(TdfReader, TheFontListEndsAtTheEndAZeroOrTheSauceMark) {
  // The zero is built by count because a literal would end at it. The junk behind it must give
  // neither a font nor a refusal.
  for (const std::string& end : {std::string(), std::string(1, '\0') + "junk", std::string("\x1ASAUCE00 whatever")}) {
    const TdfFile file = Read(TdfFileBytes({BlockFixture(), OutlineFixture()}, end));
    EXPECT_EQ(file.fonts.size(), 2u);
    EXPECT_TRUE(file.refused.empty());
  }
  EXPECT_EQ(std::get<TdfError>(ReadTdf("TheDraw FONTS file")), TdfError::kNotTdf);
  EXPECT_EQ(std::get<TdfError>(ReadTdf("")), TdfError::kNotTdf);
  // The complete file header with nothing after it is a valid file without fonts, unlike the
  // partial header above.
  EXPECT_TRUE(Read(std::string(kTdfFileHeader)).fonts.empty());
}

TEST(TdfReader, NamesAreCutAtTheirLengthAndAtTheFirstNul) {
  struct Case {
    std::string field;
    int length;
    std::string name;
  };
  // The name field has 12 bytes. Its length byte can leave stale text behind the name, reach
  // across a NUL, or claim more than the field holds: 40 is held to 12.
  const Case kCases[] = {
      {"SHORTSTALE!!", 5, "SHORT"},
      {std::string("AB\0STALEXXXX", 12), 9, "AB"},
      {"TWELVECHARSX", 40, "TWELVECHARSX"},
      {"", 0, ""},
  };
  for (const Case& c : kCases) {
    TdfFixtureFont f = BlockFixture();
    f.nameField = c.field;
    f.nameLength = c.length;
    EXPECT_EQ(Read(TdfFileBytes({f})).fonts.at(0).name, c.name) << c.field;
  }
}

TEST(TdfReader, ReadsGlyphsToTheirTerminatorWithDescenderRows) {
  TdfFixtureFont f = BlockFixture();
  // 'g': two rows above the line, one below; its height lies (9), and a
  // colour font's '&' is one byte too.
  f.glyphs.push_back({'g', 2, 9, {"\xDC\xDC", "\xDB\xDB", "\xDC\xDF&"}});
  f.glyphs.push_back({'-', 2, 1, {"\xC4\xC4"}});
  const TdfFont block = Read(TdfFileBytes({f})).fonts.at(0);
  const TdfGlyph& g = *block.GlyphFor('g');
  // The declared height is kept as read, but the rows come from the data: 3 rows less 1 descender
  // row give a height of 2.
  EXPECT_EQ(g.declaredHeight, 9);
  ASSERT_EQ(g.rows.size(), 3u);
  EXPECT_EQ(g.descenderRows, 1);
  EXPECT_EQ(g.Height(), 2);
  EXPECT_EQ(Characters(g.rows[2]), "\xDC\xDF");
  // The fixture is 3 high by itself, so the 2 rows of 'g' above the line do not change the height.
  EXPECT_EQ(block.Height(), 3);
  EXPECT_EQ(block.FullHeight(), 3);
  // A short glyph keeps its single row and is not filled up to the height of the font.
  EXPECT_EQ(block.GlyphFor('-')->rows.size(), 1u);

  TdfFixtureFont c = ColourFixture();
  c.glyphs.push_back({'j', 1, 1, {ColourRow("\xDB", 0x0E), ColourRow("\xDF", 0x0E) + "&", ColourRow("&", 0x07)}});
  const TdfFont colour = Read(TdfFileBytes({c})).fonts.at(0);
  const TdfGlyph& j = *colour.GlyphFor('j');
  ASSERT_EQ(j.rows.size(), 3u);
  // The bare '&' ends the second row, and that one marked row is the count, although another row
  // follows it.
  EXPECT_EQ(j.descenderRows, 1);
  EXPECT_EQ(j.rows[1], (std::vector<TdfCell>{{0xDF, 0x0E}}));
  // An '&' cell with its attribute is a cell, not a mark.
  EXPECT_EQ(j.rows[2], (std::vector<TdfCell>{{'&', 0x07}}));
}

TEST(TdfReader, LettersThatShareAnOffsetShareOneGlyph) {
  TdfFixtureFont f = BlockFixture();
  f.shares = {{'a', 'A'}, {'b', 'B'}, {'!', 'A'}};
  const TdfFont font = Read(TdfFileBytes({f})).fonts.at(0);
  // Five letters are present, A and B with their three sharers, yet two glyphs are stored. The
  // checks below compare pointers, so equal copies would not pass.
  EXPECT_EQ(font.glyphs.size(), 2u);
  EXPECT_EQ(font.GlyphsPresent(), 5);
  EXPECT_EQ(font.GlyphFor('a'), font.GlyphFor('A'));
  EXPECT_EQ(font.GlyphFor('!'), font.GlyphFor('A'));
}

TEST(TdfReader, ADamagedFontIsRefusedAloneAndTheOthersKeepTheirIndexes) {
  TdfFixtureFont past = ColourFixture();
  past.name = "PASTDATA";
  // The offset lies past the glyph data, but the declared size is still right, so the reader can
  // step over this font to the next.
  past.offsets = {{'B', 4660}};
  TdfFixtureFont unterminated = BlockFixture();
  unterminated.name = "NOEND";
  unterminated.glyphs.push_back({'Z', 2, 1, {"\xDB\xDB"}});
  // Z's last cell and its 0 are past the declared size, and not in the file.
  const size_t full = TdfFontBytes(unterminated).size() - kTdfFontHeaderBytes;
  // The size shrinks by the same 2 bytes that are cut from the font below. Were just one of them
  // changed, the next header would not be where the size says, and the test would no longer be
  // about a glyph without its end.
  unterminated.dataSize = static_cast<uint16_t>(full - 2);
  TdfFixtureFont badType = OutlineFixture();
  badType.name = "TYPE7";
  badType.typeByte = 7;

  // Joined by hand, since one font goes in with its last bytes missing.
  std::string bytes(kTdfFileHeader);
  bytes += TdfFontBytes(BlockFixture());
  bytes += TdfFontBytes(past);
  const std::string cut = TdfFontBytes(unterminated);
  bytes += cut.substr(0, cut.size() - 2);
  bytes += TdfFontBytes(badType);
  bytes += TdfFontBytes(OutlineFixture());
  const TdfFile file = Read(bytes);
  ASSERT_EQ(file.fonts.size(), 2u);
  EXPECT_EQ(file.fonts[0].index, 0);
  // An index is the font's place in the file, so the three refused fonts still count: the
  // survivors are 0 and 4, not 0 and 1.
  EXPECT_EQ(file.fonts[1].index, 4);
  EXPECT_EQ(file.fonts[1].name, "LINES");
  ASSERT_EQ(file.refused.size(), 3u);
  EXPECT_EQ(TdfRefusalLine("f.tdf", file.refused[0]),
            "f.tdf: font 1 \"PASTDATA\": offset 4660 of 'B' is past its 28 bytes of glyph data");
  EXPECT_EQ(file.refused[1].index, 2);
  EXPECT_EQ(file.refused[1].damage, TdfDamage::kGlyphPastData);
  EXPECT_EQ(file.refused[1].character, 'Z');
  EXPECT_EQ(TdfRefusalLine("f.tdf", file.refused[2]),
            "f.tdf: font 3 \"TYPE7\": type 7 is not outline, block or colour");
}

TEST(TdfReader, ASizeOrHeaderPastTheFileEndsTheListThere) {
  TdfFixtureFont big = BlockFixture();
  big.name = "TOOBIG";
  // The next header is found through the size, so a size past the end of the file leaves no place
  // to go on from.
  big.dataSize = 60000;
  const TdfFile sized = Read(TdfFileBytes({OutlineFixture(), big}));
  ASSERT_EQ(sized.fonts.size(), 1u);
  ASSERT_EQ(sized.refused.size(), 1u);
  EXPECT_EQ(sized.refused[0].damage, TdfDamage::kDataPastFile);
  EXPECT_EQ(sized.refused[0].name, "TOOBIG");

  const std::string two = TdfFileBytes({OutlineFixture(), BlockFixture()});
  const TdfFile cut = Read(two.substr(0, two.size() - 30));  // inside the second font's data
  EXPECT_EQ(cut.fonts.size(), 1u);
  EXPECT_EQ(cut.refused.at(0).index, 1);
  const TdfFile header_cut = Read(TdfFileBytes({OutlineFixture()}) + "\x55\xAA\x00\xFF\x03XYZ");
  EXPECT_EQ(header_cut.refused.at(0).damage, TdfDamage::kHeaderCut);
  const TdfFile stray = Read(TdfFileBytes({OutlineFixture()}) + std::string(300, 'x'));
  EXPECT_EQ(stray.fonts.size(), 1u);
  // The offset counts from the start of the file: byte 250 is where the first font ends and the
  // stray bytes begin.
  EXPECT_EQ(TdfRefusalLine("s.tdf", stray.refused.at(0)), "s.tdf: font 1: no font header at byte 250");
}

}  // namespace
}  // namespace ansireel::testing

// The readers of the scene's formats on hand-made files: the format told
// from signature, record and name; each reader's layout and typed errors;
// the text formats' translation as the console driver draws it.
#include <gtest/gtest.h>

#include "formats/adf_reader.h"
#include "formats/ansi_writer.h"
#include "formats/avatar_text.h"
#include "formats/bin_reader.h"
#include "formats/format_fixtures.h"
#include "formats/idf_reader.h"
#include "formats/pcboard_text.h"
#include "formats/picture_format.h"
#include "formats/picture_writers.h"
#include "formats/sauce_writer.h"
#include "formats/tundra_reader.h"
#include "formats/xbin_reader.h"
#include "pc/console_driver.h"
#include "pc/display.h"

namespace ansireel::testing {
namespace {

// The file type means different things under different data types: 80 with kBinaryText is half a
// width, while 4 with kCharacter selects PCBoard.
SauceRecord Record(SauceDataType type, uint8_t file_type) {
  SauceRecord record = EditorSauceRecord();
  record.data_type = static_cast<uint8_t>(type);
  record.file_type = file_type;
  return record;
}

// Clues are set against each other to show which wins: the Tundra signature beats both a character
// record and a .bin name, and a binary text record beats .ans. A record of kCharacter 1 does not
// settle it, so ART.ADF is still read as ADF. Extensions match in either case, and a name with no
// dot, such as bin, has none.
TEST(PictureFormat, ComesFromSignatureThenRecordThenName) {
  const struct {
    std::string head;
    std::optional<SauceRecord> sauce;
    const char* name;
    PictureFormat format;
  } cases[] = {
      {"XBIN\x1A", std::nullopt, "art.ans", PictureFormat::kXBin},
      {"\x18TUNDRA24", Record(SauceDataType::kCharacter, 1), "art.bin", PictureFormat::kTundra},
      {"AB", Record(SauceDataType::kBinaryText, 80), "art.ans", PictureFormat::kBin},
      {"AB", Record(SauceDataType::kXBin, 0), "art", PictureFormat::kXBin},
      {"AB", Record(SauceDataType::kCharacter, 4), "art.ans", PictureFormat::kPcBoard},
      {"AB", Record(SauceDataType::kCharacter, 5), "art.ans", PictureFormat::kAvatar},
      {"AB", Record(SauceDataType::kCharacter, 1), "dir.adf/ART.ADF", PictureFormat::kAdf},
      {"AB", std::nullopt, "art.IDF", PictureFormat::kIdf},
      {"AB", std::nullopt, "a.b/art.Pcb", PictureFormat::kPcBoard},
      {"AB", std::nullopt, "art.tnd", PictureFormat::kTundra},
      {"AB", std::nullopt, "art.avt", PictureFormat::kAvatar},
      {"AB", std::nullopt, "art.xb", PictureFormat::kXBin},
      {"AB", std::nullopt, "art.bin", PictureFormat::kBin},
      {"AB", std::nullopt, "art.pcboard", PictureFormat::kAnsi},
      {"AB", std::nullopt, "art.diz", PictureFormat::kAnsi},
      {"AB", std::nullopt, "bin", PictureFormat::kAnsi},
      {"XBIN", std::nullopt, "art.ans", PictureFormat::kAnsi},  // no 0x1A: text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectFormat(c.head, c.sauce, c.name), c.format);
  }
  EXPECT_EQ(FormatNamed("XB"), PictureFormat::kXBin);
  EXPECT_EQ(FormatNamed("tundra"), PictureFormat::kTundra);
  // An unknown name gives no format here, whereas DetectFormat falls back to kAnsi for an
  // extension it does not know.
  EXPECT_EQ(FormatNamed("gif"), std::nullopt);
}

TEST(BinReader, TakesItsWidthFromTheRecord) {
  const BinaryPicture wide = PatternPicture(160, 2);
  // File type 80 stands for 80 * 2 = 160 columns; with no record BinColumns answers 80.
  SauceRecord record = Record(SauceDataType::kBinaryText, 80);
  EXPECT_EQ(BinColumns(record), 160);
  EXPECT_EQ(BinColumns(std::nullopt), 80);
  const auto read = ReadBin(Pairs(wide), BinColumns(record));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(read));
  EXPECT_EQ(std::get<BinaryPicture>(read).cells, wide.cells);
  // A half row is padded with blanks; an odd last byte is no pair.
  const auto short_read = ReadBin(Pairs(wide).substr(0, 7));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(short_read));
  // Seven bytes make three pairs and a lone character: cells 0 to 2 come from the file, and cell
  // 3, whose attribute is missing, is already padding.
  EXPECT_EQ(std::get<BinaryPicture>(short_read).rows, 1);
  EXPECT_EQ(std::get<BinaryPicture>(short_read).cells[2], wide.cells[2]);
  EXPECT_EQ(std::get<BinaryPicture>(short_read).cells[3], (Cell{' ', 0}));
  EXPECT_EQ(std::get<BinError>(ReadBin("A")), BinError::kEmpty);
}

TEST(XBinReader, CompressedAndRawGiveTheSamePicture) {
  BinaryPicture picture = PatternPicture(70, 5, true);
  // The pattern already brings runs of equal cells; these two stretches add the other run forms.
  // The second starts in row 2 at column 60 and passes into row 3 at cell 210, so a writer that
  // works row by row has to split it.
  for (int i = 0; i < 20; ++i) picture.cells[100 + i] = Cell{'Z', static_cast<uint8_t>(i)};         // one character
  for (int i = 0; i < 20; ++i) picture.cells[200 + i] = Cell{static_cast<uint8_t>('a' + i), 0x4F};  // one colour
  const auto raw = ReadXBin(XBinFile(picture, 0, "", Pairs(picture)));
  const auto compressed = ReadXBin(XBinFile(picture, kXBinCompressed, "", CompressXBinRows(picture)));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(raw) && std::holds_alternative<BinaryPicture>(compressed));
  EXPECT_EQ(std::get<BinaryPicture>(raw).cells, picture.cells);
  EXPECT_EQ(std::get<BinaryPicture>(compressed).cells, picture.cells);
  // Without this check a writer that stored all the cells as plain pairs would pass the
  // comparisons above.
  EXPECT_LT(CompressXBinRows(picture).size(), Pairs(picture).size());
  // A run that goes on past a row's end fills the next row too.
  BinaryPicture two_rows;
  // Only the sizes are set, since XBinFile takes nothing else from the picture; the cells come
  // from the image string.
  two_rows.columns = 3;
  two_rows.rows = 2;
  // In 0xC5 the top two bits, 11, repeat character and attribute together, and the low six hold
  // the count less one: 5 + 1 = 6 cells, which is both rows of three.
  const auto across = ReadXBin(XBinFile(two_rows, kXBinCompressed, "", "\xC5#\x1E"));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(across));
  EXPECT_EQ(std::get<BinaryPicture>(across).cells, std::vector<Cell>(6, Cell{'#', 0x1E}));
}

// Cells that stop early end the picture in the row they reach, raw or
// compressed; a header alone is a picture of no rows.
TEST(XBinReader, ReadsAPictureThatStopsEarlyAsFarAsItGoes) {
  BinaryPicture claimed;
  claimed.columns = 4;
  claimed.rows = 1000;
  const BinaryPicture drawn = PatternPicture(4, 2);
  // Five pairs at four columns fill row 0 and one cell of row 1, so cell 4 is the last one drawn
  // and cell 5 the first blank.
  const std::string pairs = Pairs(drawn).substr(0, 2 * 5);
  // The byte 0x04 opens a packet of 4 + 1 = 5 plain pairs, so both files carry the same cells.
  for (const std::string& file : {XBinFile(claimed, 0, "", pairs), XBinFile(claimed, kXBinCompressed, "", "\x04" + pairs)}) {
    const auto read = ReadXBin(file);
    ASSERT_TRUE(std::holds_alternative<BinaryPicture>(read));
    const BinaryPicture& got = std::get<BinaryPicture>(read);
    // The 1000 rows claimed shrink to the two reached, and the last is filled up to its full
    // width, which gives 2 * 4 = 8 cells.
    EXPECT_EQ(got.rows, 2);
    ASSERT_EQ(got.cells.size(), 8u);
    EXPECT_EQ(got.cells[4], drawn.cells[4]);
    EXPECT_EQ(got.cells[5], (Cell{' ', 0}));
  }
  const auto header_only = ReadXBin(XBinFile(claimed, 0, "", ""));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(header_only));
  EXPECT_EQ(std::get<BinaryPicture>(header_only).rows, 0);
  EXPECT_TRUE(std::get<BinaryPicture>(header_only).cells.empty());
}

TEST(XBinReader, BringsPaletteFontAndFlags) {
  const BinaryPicture picture = PatternPicture(10, 2);
  PictureFont font;
  font.height = 8;
  font.glyph_count = 512;
  // The values wrap at 256, so byte 37 is 259 - 256 = 3. In all there are 512 * 8 = 4096 bytes,
  // eight for each glyph.
  for (int i = 0; i < 512 * 8; ++i) font.glyphs.push_back(static_cast<uint8_t>(i * 7));
  std::string header =
      XBinFile(picture, kXBinPalette | kXBinFont | kXBinNonBlink | kXBin512Characters,
               Dac(TurnedPalette()) + std::string(font.glyphs.begin(), font.glyphs.end()), Pairs(picture));
  // XBinFile has put 16 here. Left so, the header would promise 512 * 16 = 8192 glyph bytes, more
  // than the 4096 of glyphs and 40 of cells that follow the palette.
  header[9] = 8;  // the font's height
  const auto read = ReadXBin(header);
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(read));
  const BinaryPicture& got = std::get<BinaryPicture>(read);
  // The flag kXBinNonBlink is what turns this on; the cells' attributes come through unchanged.
  EXPECT_TRUE(got.ice_colours);
  ASSERT_TRUE(got.palette && got.font);
  EXPECT_EQ(*got.palette, TurnedPalette());
  EXPECT_EQ(*got.font, font);
  EXPECT_EQ(got.cells, picture.cells);
}

TEST(XBinReader, RefusesWhatIsNoPicture) {
  // 65535 * 65535 is over four billion cells, more than a 32-bit int can count. No cells follow
  // the header, so the refusal has to come from the claimed size alone.
  BinaryPicture huge;
  huge.columns = 65535;
  huge.rows = 65535;
  BinaryPicture small = PatternPicture(4, 1);
  std::string bad_height = XBinFile(small, kXBinFont, std::string(256 * 16, '\0'), Pairs(small));
  bad_height[9] = 0;
  // The short palette and short font each stop one byte early, 47 of 48 and 4095 of 256 * 16 =
  // 4096, which pins the exact limit.
  const struct {
    const char* what;
    std::string file;
    XBinError error;
  } cases[] = {
      {"no signature", "XBIX\x1A" + U16(1) + U16(1) + "\x10\x00", XBinError::kNotXBin},
      {"short header", std::string("XBIN\x1A\x01", 6), XBinError::kTruncatedHeader},
      {"short palette", XBinFile(small, kXBinPalette, std::string(47, '\0'), ""), XBinError::kTruncatedHeader},
      {"short font", XBinFile(small, kXBinFont, std::string(4095, '\0'), ""), XBinError::kTruncatedHeader},
      {"font height 0", bad_height, XBinError::kBadFontHeight},
      {"too many cells", XBinFile(huge, 0, "", ""), XBinError::kTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadXBin(c.file);
    // Stops the test at a file that was read as a picture, as std::get on the next line would
    // throw for it.
    ASSERT_TRUE(std::holds_alternative<XBinError>(read));
    EXPECT_EQ(std::get<XBinError>(read), c.error);
    EXPECT_FALSE(XBinErrorText(c.error).empty());
  }
}

TEST(AdfAndIdfReaders, ReadTheirLayouts) {
  const BinaryPicture picture = PatternPicture(80, 3);
  const PictureFont font = ShiftedGlyphs(VgaFont());
  const auto adf = ReadAdf(AdfFile(TurnedPalette(), font, picture));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(adf));
  EXPECT_EQ(std::get<BinaryPicture>(adf).cells, picture.cells);
  EXPECT_EQ(*std::get<BinaryPicture>(adf).palette, TurnedPalette());
  EXPECT_EQ(*std::get<BinaryPicture>(adf).font, font);
  // One byte less than the fixed part of an ADF file: 1 + 192 + 4096 = 4289.
  EXPECT_EQ(std::get<AdfError>(ReadAdf(std::string(4288, '\0'))), AdfError::kTruncated);

  // IDF stores its own width, so 40 columns show that the reader takes it from the header.
  const BinaryPicture narrow = PatternPicture(40, 3);
  const auto idf = ReadIdf(IdfFile(narrow, font, TurnedPalette()));
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(idf));
  const BinaryPicture& got = std::get<BinaryPicture>(idf);
  EXPECT_EQ(got.columns, 40);
  EXPECT_EQ(got.cells, narrow.cells);
  // IdfFile writes no flag for this, so the reader sets it for the format itself.
  EXPECT_TRUE(got.ice_colours);
  EXPECT_EQ(*got.palette, TurnedPalette());
  EXPECT_EQ(std::get<IdfError>(ReadIdf(std::string(100, '\0'))), IdfError::kTruncated);
  std::string backwards = IdfFile(narrow, font, TurnedPalette());
  // After the four signature bytes come x1 at 4, y1 at 6, x2 at 8 and y2 at 10, low byte first.
  // Here x2 falls from 39 to 0 and x1 rises to 5, a width of 0 - 5 + 1 = -4.
  backwards[8] = 0;
  backwards[4] = 5;  // x1 past x2
  EXPECT_EQ(std::get<IdfError>(ReadIdf(backwards)), IdfError::kBadWidth);
}

TEST(TundraReader, KeepsExactColoursAndMovesTheCursor) {
  std::string file("\x18TUNDRA24", 9);
  // A colour is four bytes, a zero and then red, green and blue: 0x123456 becomes 00 12 34 56.
  const auto colour = [](uint32_t rgb) { return '\0' + U32BigEndian(rgb).substr(1); };
  // The literals are split because A is a hex digit and \x06A would be read as one escape; the
  // same holds for D below.
  file += std::string(
              "\x06"
              "A") +
          colour(0x123456) + colour(0xFFFFFF);
  file += "B";                                                // the colours set last
  // Positions count from 0 and C fills the last column, so the next character has to move to a new
  // row.
  file += '\x01' + U32BigEndian(2) + U32BigEndian(79) + "C";  // row 3, column 80
  file += std::string(
              "\x02"
              "D") +
          colour(0xFF0000);  // wraps to row 4
  const auto read = ReadTundra(file);
  ASSERT_TRUE(std::holds_alternative<BinaryPicture>(read));
  const BinaryPicture& got = std::get<BinaryPicture>(read);
  EXPECT_EQ(got.rows, 4);
  EXPECT_EQ(got.At(0, 0).character, 'A');
  EXPECT_EQ(got.rgb[0], (CellRgb{0x123456, 0xFFFFFF}));
  EXPECT_EQ(got.At(0, 0).attribute, 0xF8);  // the nearest: dark grey on bright white
  EXPECT_EQ(got.At(1, 0).character, 'B');
  EXPECT_EQ(got.rgb[1], got.rgb[0]);
  EXPECT_EQ(got.At(79, 2).character, 'C');
  EXPECT_EQ(got.At(0, 3).character, 'D');
  // The exact colours lie in the same order as the cells, so row 3 starts at 3 * 80. Command 2
  // sets the foreground only, and the white background from the first command stays.
  EXPECT_EQ(got.rgb[3 * 80], (CellRgb{0xFF0000, 0xFFFFFF}));
  EXPECT_EQ(std::get<TundraError>(ReadTundra("TUNDRA24")), TundraError::kNotTundra);
}

// The text formats' ANSI drawn by the console driver: rows 1 to 3.
std::string Drawn(const std::string& ansi, std::vector<uint8_t>* attributes = nullptr) {
  Display display;
  ConsoleDriver driver(display);
  driver.Write(ansi);
  std::string rows;
  // Rows count from 1 here, while GetCell below counts cells from 0. The bar closes the 24
  // columns, so trailing blanks show in a failed comparison.
  for (int r = 1; r <= 3; ++r) rows += display.screen.RowText(r).substr(0, 24) + "|\n";
  if (attributes)
    for (int i = 0; i < 8; ++i) attributes->push_back(display.screen.GetCell(i).attribute);
  return rows;
}

TEST(TextFormats, PcBoardAndAvatarDrawAsTheirCodesSay) {
  std::vector<uint8_t> attributes;
  // POS counts columns from 1: abcd ends in column 4, five blanks follow and ten starts in column
  // 10. A lone @, @X without hex digits and @CLS without its closing @ are drawn as text.
  EXPECT_EQ(Drawn(PcBoardToAnsi("@X1Fab@x4Ecd@POS:10@ten\r\n@ @XZZ @CLS"), &attributes),
            "abcd     ten            |\n"
            "@ @XZZ @CLS             |\n"
            "                        |\n");
  EXPECT_EQ(attributes[0], 0x1F);
  EXPECT_EQ(attributes[2], 0x4E);
  EXPECT_EQ(Drawn(PcBoardToAnsi("gone@CLS@kept")).substr(0, 5), "kept ");

  // Drawn appends to the vector, so without this the first entry would still be the 0x1F from
  // above. In the next text row3 is written from row 3, column 4 and leaves the cursor in column
  // 8, which is where UP lands one row higher; the line end then returns to row 3 to erase it.
  attributes.clear();
  // ^V^A attribute, ^Y repeat, ^V^H move, ^V^C up, then ^V^G erases row 3.
  EXPECT_EQ(Drawn(AvatarToAnsi("\x16\x01\x1E"
                               "ab\x19x\x05"
                               "\x16\x08\x03\x04"
                               "row3"
                               "\x16\x03"
                               "UP"
                               "\r\n\x16\x07"),
                  &attributes),
            "abxxxxx                 |\n"
            "       UP               |\n"
            "                        |\n");
  EXPECT_EQ(attributes[0], 0x1E);
  EXPECT_EQ(Drawn(AvatarToAnsi("old\x0Cnew")).substr(0, 4), "new ");
}

TEST(AnsiWriter, DrawsThePictureBackCellForCell) {
  // The picture is as wide as the screen, 80 columns, so one index serves both the cells and
  // GetCell in the comparison.
  BinaryPicture picture = PatternPicture(80, 4, true);
  // Blank runs in black and in colour, a blank row, a row ending early.
  for (int i = 90; i < 120; ++i) picture.cells[i] = Cell{' ', 0x07};
  for (int i = 125; i < 130; ++i) picture.cells[i] = Cell{' ', 0x40};
  for (int i = 160; i < 240; ++i) picture.cells[i] = Cell{' ', 0x07};
  // These are columns 60 to 79 of the last row, with character 0 in place of a space.
  for (int i = 300; i < 320; ++i) picture.cells[i] = Cell{0, 0x00};
  Display display;
  ConsoleDriver driver(display);
  driver.Write(CompactAnsi(picture));
  for (int i = 0; i < 4 * 80; ++i) {
    const Cell want = picture.cells[i];
    const Cell got = display.screen.GetCell(i);
    // A blank cell need only come back blank, as its code and attribute may differ from the
    // picture's; other cells must match exactly.
    if (IsBlankCell(want, false)) {
      EXPECT_TRUE(IsBlankCell(got, false)) << i;
    } else {
      EXPECT_EQ(got, want) << i;
    }
  }
  // The console takes 0x1B as the start of an escape sequence, so it is replaced by 0x11, which
  // also points left in code page 437.
  EXPECT_EQ(DrawableCode(0x1B), 0x11);
  EXPECT_EQ(DrawableCode('A'), 'A');
}

}  // namespace
}  // namespace ansireel::testing

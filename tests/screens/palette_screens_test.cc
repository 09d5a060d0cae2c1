// The palette screens cell by cell, read back after decoding and compared
// with the rules of each palette written out here a second time.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screens/decoded.h"
#include "screens/screens.h"

namespace ansireel::testing {
namespace {

// Packs a text attribute: the foreground in the low four bits, the background above it, so Attr(7,
// 1) is 0x17. Backgrounds here stay within 0-7, which leaves bit 7, the blink bit, clear.
constexpr uint8_t Attr(int foreground, int background) { return static_cast<uint8_t>(background << 4 | foreground); }

// Compares every cell of rows first..last with `expected(column, row)`;
// reports the first few cells that differ.
template <typename Rule>
void ExpectCells(const TextScreen& page, int first_row, int last_row, Rule expected, const char* what) {
  // Both loop conditions test this count, so a wholly wrong page reports five cells and not
  // hundreds.
  int faults = 0;
  for (int row = first_row; row <= last_row && faults < 5; ++row) {
    for (int column = 1; column <= kColumns && faults < 5; ++column) {
      const Cell want = expected(column, row);
      const Cell got = CellAt(page, column, row);
      if (want != got) {
        ++faults;
        ADD_FAILURE() << what << ": column " << column << ", row " << row << " holds " << int(got.character) << "/0x"
                      << std::hex << int(got.attribute) << ", not " << std::dec << int(want.character) << "/0x"
                      << std::hex << int(want.attribute);
      }
    }
  }
}

// Gives the cell of a line of text that starts at `from`, or `otherwise` outside it. Passing one
// result as the next call's `otherwise` layers several texts on a row.
Cell TextCell(const std::string& text, int from, int column, Cell otherwise, uint8_t attribute) {
  if (column >= from && column < from + static_cast<int>(text.size())) {
    return Cell{static_cast<uint8_t>(text[static_cast<size_t>(column - from)]), attribute};
  }
  return otherwise;
}

TEST(PaletteScreens, AllColoursEveryForegroundOnEveryBackgroundInThreeShades) {
  constexpr std::array<int, 8> kBackgrounds = {4, 2, 6, 1, 5, 3, 7, 0};
  constexpr std::array<int, 16> kForegrounds = {4, 2, 6, 1, 5, 3, 7, 0, 12, 10, 14, 9, 13, 11, 15, 8};
  const TextScreen page = Decoded(AllColoursPaletteScreen());
  ExpectCells(
      page, 1, 24,
      [&](int column, int row) {
        // Eight rows per shade: row 12 gives 176 + 11 / 8 = 177 on background entry 3, blue, and
        // column 33 gives foreground entry 6, white, hence the 0x17 checked below.
        const uint8_t shade = static_cast<uint8_t>(176 + (row - 1) / 8);
        return Cell{shade, Attr(kForegrounds[(column - 1) / 5], kBackgrounds[(row - 1) % 8])};
      },
      "shade rows");
  ExpectCells(
      page, 25, 25,
      [&](int column, int) {
        const int block = (column - 1) / 5;
        // Blocks 0-7 show the backgrounds as spaces. Blocks 8-15 are bright colours, which as
        // backgrounds would set the blink bit, so they appear as the foreground of a solid 219.
        if (block < 8) return Cell{' ', Attr(0, kBackgrounds[block])};
        return Cell{219, Attr(kForegrounds[block], 0)};
      },
      "row 25");
  // The cell the palette cursor starts on.
  EXPECT_EQ(CellAt(page, 33, 12), (Cell{177, 0x17}));
}

TEST(PaletteScreens, SolidColoursBandsNamesAndHeading) {
  struct Band {
    int background;
    std::string name;
  };
  const std::array<Band, 8> bands = {
      {{1, "Blue"}, {5, "Magen"}, {3, "Cyan"}, {7, "White"}, {0, "Black"}, {4, "RED"}, {2, "Green"}, {6, "Brown"}}};
  constexpr std::array<int, 7> kNormal = {4, 2, 6, 1, 5, 3, 7};
  constexpr std::array<int, 8> kBright = {12, 10, 14, 9, 13, 11, 15, 8};
  const TextScreen page = Decoded(SolidColoursPaletteScreen());

  ExpectCells(
      page, 1, 1,
      [](int column, int) {
        const Cell blank{' ', 0x07};
        // The four texts take columns 4-29, 36-39, 49-65 and 73-78. They do not overlap, so the
        // order of the calls does not matter.
        Cell c = TextCell("Foreground Colors (Normal)", 4, column, blank, 0x07);
        c = TextCell("Back", 36, column, c, 0x07);
        c = TextCell("Foreground Colors", 49, column, c, 0x07);
        return TextCell("(Bold)", 73, column, c, 0x07);
      },
      "heading");

  ExpectCells(
      page, 2, 25,
      [&](int column, int row) {
        // Three rows per band: row 15 gives 13 / 3 = band 4, Black, and 13 % 3 = 1, its middle
        // row, drawn with 220.
        const Band& band = bands[static_cast<size_t>((row - 2) / 3)];
        const int band_row = (row - 2) % 3;
        const uint8_t character = static_cast<uint8_t>(219 + band_row);
        // Black letters in the gap would not show on the black band, so its name stands in white
        // where the top of the white block would be. This case must come before the general one
        // for columns up to 35.
        if (band.background == 0 && band_row == 0 && column >= 31 && column <= 35) {
          return Cell{static_cast<uint8_t>(band.name[static_cast<size_t>(column - 31)]), Attr(7, 0)};
        }
        if (column <= 35) return Cell{character, Attr(kNormal[static_cast<size_t>((column - 1) / 5)], band.background)};
        if (column >= 41)
          return Cell{character, Attr(kBright[static_cast<size_t>((column - 41) / 5)], band.background)};
        // What is left is columns 36-40, the gap between normal and bright blocks, just wide
        // enough for a name of five letters.
        const Cell blank{' ', Attr(0, band.background)};
        if (band.background != 0 && band_row == 1)
          return TextCell(band.name, 36, column, blank, Attr(0, band.background));
        return blank;
      },
      "bands");
}

struct DitheredCase {
  int foreground;
  std::string caption;
};

const std::array<DitheredCase, 8> kDithered = {{
    {0, "Color Palette all possible Colors with Black ForeGround"},
    {7, "Color palette for all possible colors with WHITE ForeGround"},
    {4, "Color Palette all possible colors with Red ForeGround"},
    {2, "Color Palette all possible Colors with Green ForeGround"},
    {6, "All possible Ansi colors with BROWN Foreground (yellow)"},
    {3, "Color Palette all possible Colors with Cyan ForeGround"},
    {1, "Color Palette all possible colors with Blue Foreground"},
    {5, "Color Palette all possible colors with Magenta ForeGround"},
}};

TEST(PaletteScreens, DitheredPalettesInAltDOrder) {
  constexpr std::array<int, 8> kBackgrounds = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int index = 0; index < kDitheredPaletteCount; ++index) {
    SCOPED_TRACE("dithered palette " + std::to_string(index));
    const DitheredCase& p = kDithered[static_cast<size_t>(index)];
    const int f = p.foreground;
    const bool black = f == 0;
    const TextScreen page = Decoded(DitheredPaletteScreen(index));

    ExpectCells(
        page, 1, 18,
        [&](int column, int row) {
          // Six rows per shade, three normal and three bright: for red, row 10, column 25 gives
          // group 1 and bright, so 177 in colour 12 on background 2, attribute 0x2C.
          const int group = (row - 1) / 6;
          const bool bright = (row - 1) % 6 >= 3;
          // Black on black shows nothing, so the black palette has the shade's number there, on
          // the second row of each group: 176 on row 2, 177 on row 8, 178 on row 14.
          if (black && !bright && column <= 10) {
            const Cell blank{' ', 0x07};
            if ((row - 1) % 6 != 1) return blank;
            return TextCell(std::to_string(176 + group), 4, column, blank, 0x07);
          }
          return Cell{static_cast<uint8_t>(176 + group), Attr(bright ? f + 8 : f, kBackgrounds[(column - 1) / 10])};
        },
        "shade rows");

    // Attr(0, 0) would hide the caption, so the black palette takes 0x07.
    const uint8_t caption = black ? 0x07 : Attr(f, 0);
    ExpectCells(
        page, 19, 21,
        [&](int column, int row) {
          // Columns 61-80 are settled first, which leaves 60 for the captions; the longest in the
          // table has 59.
          if (column >= 71) return Cell{219, Attr(f + 8, 0)};
          if (column >= 61) {
            if (!black) return Cell{219, Attr(f, 0)};
            return row == 20 ? TextCell("219", 64, column, Cell{' ', 0x07}, 0x07) : Cell{' ', 0x07};
          }
          const Cell blank{' ', caption};
          if (row == 20) return TextCell(p.caption, 1, column, blank, caption);
          if (row == 21) return TextCell("(CGA Text Plane)", 1, column, blank, caption);
          return blank;
        },
        "samples and caption");

    // Row 22 is the black palette's for 63 cells; nothing below is written.
    ExpectCells(
        page, 22, 25,
        [&](int column, int row) {
          return black && row == 22 && column <= 63 ? Cell{' ', 0x07} : kUntouched;
        },
        "rows left alone");
  }
  // An index one past the last gives an empty screen.
  EXPECT_EQ(DitheredPaletteScreen(kDitheredPaletteCount).length(), 0);
}

}  // namespace
}  // namespace ansireel::testing

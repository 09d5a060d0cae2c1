// Colours here are PC colour codes (attribute order). Rules the pictures
// leave open are settled the same way on every palette: blanks that carry no
// text are black "ink" on their background, and the blanks around a label
// take the label's colour.
#include "palettes.h"

#include <array>
#include <string_view>

#include "pc/colour_order.h"

namespace ansireel::screens_tool {

namespace {

constexpr uint8_t kLightShade = 176;  // ░
constexpr uint8_t kFullBlock = 219;   // █
constexpr uint8_t kLowerHalf = 220;   // ▄
constexpr uint8_t kLeftHalf = 221;    // ▌

constexpr uint8_t Attr(int foreground, int background) {
  return static_cast<uint8_t>((background & 7) << 4 | (foreground & 15));
}

using Row = std::vector<Cell>;

void Put(Row& row, int column, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    row.at(static_cast<size_t>(column - 1) + i) = Cell{static_cast<uint8_t>(text[i]), attribute};
  }
}

void Fill(Row& row, int first_column, int count, uint8_t character, uint8_t attribute) {
  for (int i = 0; i < count; ++i) row.at(static_cast<size_t>(first_column - 1 + i)) = Cell{character, attribute};
}

Row BlankRow(uint8_t attribute) { return Row(kColumns, Cell{' ', attribute}); }

// clang-format off
// The all-colours palette: backgrounds of the eight rows of a shade group,
// foregrounds of the sixteen five-cell blocks of a row.
constexpr std::array<int, 8>  kShadeRowBackgrounds = {4, 2, 6, 1, 5, 3, 7, 0};
constexpr std::array<int, 16> kShadeBlockForegrounds = {4, 2, 6, 1, 5, 3, 7, 0, 12, 10, 14, 9, 13, 11, 15, 8};

// The solid palette: its eight bands, and the foregrounds of the seven
// normal blocks left of the names and the eight bright ones right of them.
struct Band { int background; std::string_view name; };
constexpr std::array<Band, 8> kSolidBands = {{
    {1, "Blue"}, {5, "Magen"}, {3, "Cyan"}, {7, "White"}, {0, "Black"}, {4, "RED"}, {2, "Green"}, {6, "Brown"}}};
constexpr std::array<int, 7> kSolidNormalForegrounds = {4, 2, 6, 1, 5, 3, 7};
constexpr std::array<int, 8> kSolidBrightForegrounds = {12, 10, 14, 9, 13, 11, 15, 8};
constexpr std::array<uint8_t, 3> kSolidBandCharacters = {kFullBlock, kLowerHalf, kLeftHalf};

// The dithered palettes, in Alt-D order.
struct Dithered { int foreground; std::string_view caption; };
constexpr std::array<Dithered, kDitheredPalettes> kDithered = {{
    {0, "Color Palette all possible Colors with Black ForeGround"},
    {7, "Color palette for all possible colors with WHITE ForeGround"},
    {4, "Color Palette all possible colors with Red ForeGround"},
    {2, "Color Palette all possible Colors with Green ForeGround"},
    {6, "All possible Ansi colors with BROWN Foreground (yellow)"},
    {3, "Color Palette all possible Colors with Cyan ForeGround"},
    {1, "Color Palette all possible colors with Blue Foreground"},
    {5, "Color Palette all possible colors with Magenta ForeGround"}}};
// clang-format on

constexpr int kDitheredBlockWidth = 10;
constexpr int kCaptionColumn = 1;
constexpr uint8_t kGreyOnBlack = Attr(7, 0);

}  // namespace

ScreenImage AllColoursPalette() {
  ScreenImage image;
  image.name = "AllColoursPaletteScreen";
  for (int r = 0; r < 24; ++r) {
    const uint8_t shade = static_cast<uint8_t>(kLightShade + r / 8);
    const int background = kShadeRowBackgrounds[static_cast<size_t>(r % 8)];
    Row row = BlankRow(0);
    for (size_t b = 0; b < kShadeBlockForegrounds.size(); ++b) {
      Fill(row, static_cast<int>(b) * 5 + 1, 5, shade, Attr(kShadeBlockForegrounds[b], background));
    }
    image.rows.push_back(row);
  }
  Row last = BlankRow(0);
  for (size_t b = 0; b < 8; ++b) {
    Fill(last, static_cast<int>(b) * 5 + 1, 5, ' ', Attr(0, kShadeRowBackgrounds[b]));
    Fill(last, static_cast<int>(b) * 5 + 41, 5, kFullBlock, Attr(kShadeBlockForegrounds[b + 8], 0));
  }
  image.rows.push_back(last);
  return image;
}

ScreenImage SolidColoursPalette() {
  ScreenImage image;
  image.name = "SolidColoursPaletteScreen";
  Row heading = BlankRow(kGreyOnBlack);
  Put(heading, 4, "Foreground Colors (Normal)", kGreyOnBlack);
  Put(heading, 36, "Back", kGreyOnBlack);
  Put(heading, 49, "Foreground Colors", kGreyOnBlack);
  Put(heading, 73, "(Bold)", kGreyOnBlack);
  image.rows.push_back(heading);
  for (const Band& band : kSolidBands) {
    for (size_t r = 0; r < kSolidBandCharacters.size(); ++r) {
      const uint8_t character = kSolidBandCharacters[r];
      Row row = BlankRow(0);
      for (size_t b = 0; b < kSolidNormalForegrounds.size(); ++b) {
        Fill(row, static_cast<int>(b) * 5 + 1, 5, character, Attr(kSolidNormalForegrounds[b], band.background));
      }
      Fill(row, 36, 5, ' ', Attr(0, band.background));
      for (size_t b = 0; b < kSolidBrightForegrounds.size(); ++b) {
        Fill(row, static_cast<int>(b) * 5 + 41, 5, character, Attr(kSolidBrightForegrounds[b], band.background));
      }
      // Black ink would not show on the black band: its name is written
      // over the grey block of its first row instead, in that block's colour.
      if (band.background == 0) {
        if (r == 0) Put(row, 31, band.name, Attr(7, 0));
      } else if (r == 1) {
        Put(row, 36, band.name, Attr(0, band.background));
      }
      image.rows.push_back(row);
    }
  }
  return image;
}

ScreenImage DitheredPalette(int index) {
  const Dithered& palette = kDithered.at(static_cast<size_t>(index));
  const int f = palette.foreground;
  const bool black = f == 0;
  static constexpr std::array<std::string_view, 3> kShadeCodes = {"176", "177", "178"};
  ScreenImage image;
  image.name = "DitheredPaletteScreen" + std::to_string(index);
  for (int r = 0; r < 18; ++r) {
    const int group = r / 6;
    const bool bright = r % 6 >= 3;
    const uint8_t shade = static_cast<uint8_t>(kLightShade + group);
    Row row = BlankRow(0);
    // The blocks' backgrounds in ANSI order.
    for (int b = 0; b < 8; ++b) {
      Fill(row, b * kDitheredBlockWidth + 1, kDitheredBlockWidth, shade, Attr(bright ? f + 8 : f, ColourOrderMap(b)));
    }
    // Black on black shows nothing: that block names the shade instead.
    if (black && !bright) {
      Fill(row, 1, kDitheredBlockWidth, ' ', kGreyOnBlack);
      if (r % 6 == 1) Put(row, 4, kShadeCodes[static_cast<size_t>(group)], kGreyOnBlack);
    }
    image.rows.push_back(row);
  }
  const uint8_t caption = black ? kGreyOnBlack : Attr(f, 0);
  for (int r = 0; r < 3; ++r) {
    Row row = BlankRow(caption);
    Fill(row, 61, 10, kFullBlock, Attr(f, 0));
    Fill(row, 71, 10, kFullBlock, Attr(f + 8, 0));
    if (black) {
      Fill(row, 61, 10, ' ', kGreyOnBlack);
      if (r == 1) Put(row, 64, "219", kGreyOnBlack);
    }
    if (r == 1) Put(row, kCaptionColumn, palette.caption, caption);
    if (r == 2) Put(row, kCaptionColumn, "(CGA Text Plane)", caption);
    image.rows.push_back(row);
  }
  if (black) image.rows.push_back(Row(63, Cell{' ', kGreyOnBlack}));
  return image;
}

}  // namespace ansireel::screens_tool

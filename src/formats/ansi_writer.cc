/*
 * Writes a picture out as escape sequences in two forms. The compact one keeps code page 437
 * bytes, follows the attribute the player is left with and sends only what changes, skipping over
 * blanks. The UTF-8 one states every colour in full whenever it differs from the cell before, and
 * ends each row with a reset. Both leave out the blank cells at a row's end.
 */
#include "formats/ansi_writer.h"

#include <algorithm>

#include "platform/colour_order.h"
#include "platform/cp437.h"

namespace ansireel {
namespace {

// The colour sequence from attribute `from` to `to`, only what changes;
// a bright foreground or blink that goes needs the reset.
std::string SgrChange(uint8_t from, uint8_t to) {
  std::string parameters;
  const auto add = [&](const std::string& p) { parameters += (parameters.empty() ? "" : ";") + p; };
  const bool reset = ((from & 0x08) && !(to & 0x08)) || ((from & 0x80) && !(to & 0x80));
  if (reset) {
    add("0");
    // The reset leaves 0x07, so what still differs from that is sent again: 0x1F to 0x17 gives
    // 0;44, the blue background included.
    from = 0x07;
  }
  if ((to & 0x08) && !(from & 0x08)) add("1");
  if ((to & 0x80) && !(from & 0x80)) add("5");
  if ((to & 7) != (from & 7)) add("3" + std::to_string(ColourOrderMap(to & 7)));
  if (((to >> 4) & 7) != ((from >> 4) & 7)) add("4" + std::to_string(ColourOrderMap((to >> 4) & 7)));
  return parameters.empty() ? std::string() : "\x1B[" + parameters + "m";
}

// Columns of the row up to its last cell that shows.
int ShownWidth(const BinaryPicture& picture, int row, int columns) {
  // An entirely blank row gives 0.
  int width = columns;
  while (width > 0 && IsBlankCell(picture.At(width - 1, row), picture.ice_colours)) --width;
  return width;
}

// The colour is packed as 0xRRGGBB: 0xFF8000 as foreground gives 38;2;255;128;0.
std::string Utf8Colour(bool foreground, uint32_t rgb) {
  return std::string(foreground ? "38" : "48") + ";2;" + std::to_string((rgb >> 16) & 0xFF) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

}  // namespace

// A player would act on these codes (a bell, a cursor move, an end of file, a sequence) and not
// draw them, so a similar glyph takes their place.
uint8_t DrawableCode(uint8_t code) {
  switch (code) {
    case 0x07: return 0xF9;  // bullet: the small dot
    case 0x08: return 0xDB;  // inverse bullet: the full block
    case 0x09: return 'o';   // circle
    case 0x0A: return 0xDB;  // inverse circle
    case 0x0D: return 0x0E;  // note: the double note
    case 0x1A: return 0x10;  // right arrow: the right triangle
    case 0x1B: return 0x11;  // left arrow: the left triangle
    default: return code;
  }
}

std::string CompactAnsi(const BinaryPicture& picture, int columns) {
  columns = std::min({columns, picture.columns, kColumns});
  std::string ansi = "\x1B[0m\x1B[2J";
  // This must match the reset just written, since each colour change is worked out from it.
  uint8_t attribute = 0x07;
  for (int row = 0; row < picture.rows; ++row) {
    const int width = ShownWidth(picture, row, columns);
    for (int column = 0; column < width;) {
      const Cell cell = picture.At(column, row);
      if (IsBlankCell(cell, picture.ice_colours)) {
        int run = 1;
        while (column + run < width && IsBlankCell(picture.At(column + run, row), picture.ice_colours)) ++run;
        // For a run of 1 to 9 the move takes four bytes, so up to four blanks go as spaces. Over a
        // coloured background spaces would paint it, so the move is used whatever its length. The
        // run always stops before the row's last shown cell, which is not blank.
        const std::string move = "\x1B[" + std::to_string(run) + "C";
        const bool spaces_show_black = (attribute & 0xF0) == 0;
        if (spaces_show_black && run <= static_cast<int>(move.size())) {
          ansi.append(static_cast<size_t>(run), ' ');
        } else {
          ansi += move;
        }
        column += run;
        continue;
      }
      ansi += SgrChange(attribute, cell.attribute);
      attribute = cell.attribute;
      ansi += static_cast<char>(DrawableCode(cell.character));
      ++column;
    }
    // A row written to the last column has wrapped already.
    if (width < kColumns && row + 1 < picture.rows) ansi += "\r\n";
  }
  ansi += SgrChange(attribute, 0x07);
  return ansi;
}

std::string Utf8Ansi(const BinaryPicture& picture, const Utf8AnsiOptions& options) {
  std::string out;
  const auto palette_rgb = [&](int colour) {
    return RgbValue(picture.palette ? (*picture.palette)[colour & 15] : kVgaPalette[colour & 15]);
  };
  for (int row = 0; row < picture.rows; ++row) {
    const int width = ShownWidth(picture, row, picture.columns);
    // Empty at each row's start, because the row before ended with a reset and the first cell must
    // send its colours again.
    std::string last_sgr;
    for (int column = 0; column < width; ++column) {
      const Cell cell = picture.At(column, row);
      const size_t index = static_cast<size_t>(row) * picture.columns + column;
      const int foreground = cell.attribute & 0x0F;
      // With ice colours the top bit brightens the background; otherwise it blinks. Attribute 0x9E
      // is background 9 in the first case, background 1 with blink in the second.
      const int background = picture.ice_colours ? cell.attribute >> 4 : (cell.attribute >> 4) & 7;
      const bool blink = !picture.ice_colours && (cell.attribute & 0x80);
      std::string sgr = "0";
      if (blink) sgr += ";5";
      if (options.truecolor) {
        // The exact colours may cover fewer cells than the picture has; a cell beyond them takes
        // its colours from the palette.
        const CellRgb exact = index < picture.rgb.size() ? picture.rgb[index] : CellRgb{};
        sgr +=
            ";" + Utf8Colour(true, exact.foreground != kAttributeColour ? exact.foreground : palette_rgb(foreground));
        sgr +=
            ";" + Utf8Colour(false, exact.background != kAttributeColour ? exact.background : palette_rgb(background));
      } else {
        sgr += ";" + std::to_string((foreground & 8 ? 90 : 30) + ColourOrderMap(foreground));
        sgr += ";" + std::to_string((background & 8 ? 100 : 40) + ColourOrderMap(background));
      }
      if (sgr != last_sgr) out += "\x1B[" + sgr + "m";
      last_sgr = sgr;
      out += Cp437ToUtf8(cell.character);
    }
    out += "\x1B[0m\n";
  }
  return out;
}

}  // namespace ansireel

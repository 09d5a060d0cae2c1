/*
 * Turns a Tundra stream into a picture whose cells hold exact colours beside a sixteen-colour
 * attribute. After the signature check one loop takes a command byte at a time, and its lambdas
 * share the read position, the cursor and the current colours, so a colour command also sets what
 * later plain characters are drawn in. Cells and colours grow together, whole rows at a time.
 */
#include "formats/tundra_reader.h"

#include <algorithm>

namespace ansireel {

std::string_view TundraErrorText(TundraError error) {
  switch (error) {
    case TundraError::kNotTundra: return "no TUNDRA24 signature";
  }
  return "unknown error";
}

std::variant<BinaryPicture, TundraError> ReadTundra(std::string_view file, int columns) {
  if (file.substr(0, kTundraSignature.size()) != kTundraSignature) return TundraError::kNotTundra;
  BinaryPicture picture;
  picture.columns = columns > 0 ? columns : kColumns;
  picture.ice_colours = true;
  const size_t width = static_cast<size_t>(picture.columns);
  const size_t most_rows = kMostPictureCells / width;
  size_t at = kTundraSignature.size();
  // Past the end this gives 0, so a command cut short still finishes: foreground bytes 00 FF alone
  // make FF0000.
  const auto byte = [&]() -> uint8_t { return at < file.size() ? static_cast<uint8_t>(file[at++]) : 0; };
  const auto u32 = [&]() -> uint32_t {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | byte();
    return value;
  };
  const auto colour = [&]() -> uint32_t { return u32() & 0xFFFFFF; };

  size_t row = 0, column = 0, rows = 0;
  uint32_t foreground = kAttributeColour, background = kAttributeColour;
  const auto draw = [&](uint8_t character) {
    if (row >= most_rows) return;
    const size_t index = row * width + column;
    // A jump down fills the rows between with blanks: at width 80, drawing first in row 5 makes
    // 480 cells.
    if (index >= picture.cells.size()) {
      picture.cells.resize((row + 1) * width, Cell{' ', 0x00});
      picture.rgb.resize((row + 1) * width);
    }
    const uint8_t fore = foreground == kAttributeColour ? 7 : static_cast<uint8_t>(NearestVgaColour(foreground));
    const uint8_t back = background == kAttributeColour ? 0 : static_cast<uint8_t>(NearestVgaColour(background));
    // A background of 8 or more sets the attribute's top bit, which ice_colours makes a bright
    // background, not blinking.
    picture.cells[index] = Cell{character, static_cast<uint8_t>(fore | (back << 4))};
    picture.rgb[index] = CellRgb{foreground, background};
    rows = std::max(rows, row + 1);
    if (++column == width) {
      column = 0;
      ++row;
    }
  };
  while (at < file.size()) {
    const uint8_t command = byte();
    switch (command) {
      case 1: {
        const uint32_t to_row = u32();
        const uint32_t to_column = u32();
        // The row may stop one past the last, where draw does nothing; the column stays inside the
        // row, so 200 becomes 79 at width 80.
        row = std::min<size_t>(to_row, most_rows);
        column = std::min<size_t>(to_column, width - 1);
        break;
      }
      case 2: {
        const uint8_t character = byte();
        foreground = colour();
        draw(character);
        break;
      }
      case 4: {
        const uint8_t character = byte();
        background = colour();
        draw(character);
        break;
      }
      case 6: {
        const uint8_t character = byte();
        foreground = colour();
        background = colour();
        draw(character);
        break;
      }
      default: draw(command);
    }
  }
  picture.rows = static_cast<int>(rows);
  picture.cells.resize(rows * width, Cell{' ', 0x00});
  picture.rgb.resize(rows * width);
  return picture;
}

}  // namespace ansireel

/*
 * Decodes a run-length screen into page cells: bytes below 0x20 set colours, start lines, repeat
 * characters or do nothing, and the others are drawn as they are.
 */
#include "screens/crunched.h"

namespace ansireel {

void ShowCrunchedScreen(TextScreen& screen, std::span<const uint8_t> data, int start, int length) {
  if (length <= 0) return;
  uint8_t attribute = 0;
  int line_start = start / 2;
  int position = line_start;
  // Counts encoded bytes, operands included, not the cells drawn.
  int remaining = length;
  size_t i = 0;
  // Operands past the end of the data read as 0: the run is still drawn.
  auto next = [&]() -> uint8_t { return i < data.size() ? data[i++] : 0; };
  auto put = [&](uint8_t character) {
    if (position >= 0 && position < kCellCount) screen.PutCell(position, character, attribute);
    // Moves on even when the cell is off the page, so dropped writes still take up their place.
    ++position;
  };
  while (remaining > 0 && i < data.size()) {
    const uint8_t b = next();
    if (b <= 0x0F) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | b);
      remaining -= 1;
    } else if (b <= 0x17) {
      // Replaces bits 4 to 6, the background, and keeps the rest: 0x07 with code 0x11 becomes
      // 0x17.
      attribute = static_cast<uint8_t>((attribute & 0x8F) | ((b - 0x10) << 4));
      remaining -= 1;
    } else if (b == kCrunchNewLine) {
      line_start += kColumns;
      // Goes back to the column the screen started in, not to column 0.
      position = line_start;
      remaining -= 1;
    } else if (b == kCrunchBlanks) {
      const int count = next() + 1;
      for (int k = 0; k < count; ++k) put(' ');
      remaining -= 2;
    } else if (b == kCrunchRun) {
      const int count = next() + 1;
      const uint8_t character = next();
      for (int k = 0; k < count; ++k) put(character);
      remaining -= 3;
    } else if (b == kCrunchBlink) {
      attribute ^= 0x80;
      remaining -= 1;
    } else if (b <= 0x1F) {
      remaining -= 1;
    } else {
      put(b);
      remaining -= 1;
    }
  }
}

}  // namespace ansireel

// Crunched screens: the run-length text-screen format the built-in screens
// are stored in, and the decoder that paints one straight into the page.
#pragma once

#include <cstdint>
#include <span>

#include "pc/text_screen.h"

namespace ansireel {

struct CrunchedScreen {
  std::span<const uint8_t> data;
  uint16_t length() const { return static_cast<uint16_t>(data.size()); }
};

// Codes of the format.
inline constexpr uint8_t kCrunchNewLine = 0x18;
inline constexpr uint8_t kCrunchBlanks = 0x19;  // n: n+1 blanks
inline constexpr uint8_t kCrunchRun = 0x1A;     // n, ch: n+1 copies of ch
inline constexpr uint8_t kCrunchBlink = 0x1B;   // attribute bit 7 inverted

// Paints `length` bytes of `data` from byte offset `start` of the page (twice
// the cell index). Cells the data does not write keep what they held; writes
// past the last cell are dropped.
void ShowCrunchedScreen(TextScreen& screen, std::span<const uint8_t> data, int start, int length);
inline void ShowCrunchedScreen(TextScreen& screen, const CrunchedScreen& crunched, int start) {
  ShowCrunchedScreen(screen, crunched.data, start, crunched.length());
}

}  // namespace ansireel

// Stand-ins for the built-in screens until their artwork exists: each is a
// real crunched screen, drawn by the real decoder.
#include <array>
#include <cstdint>

#include "screens/screens.h"

namespace ansireel {

namespace {

// "ansireel" in bright white on blue on row 1.
constexpr std::array<uint8_t, 12> kTitle = {0x0F, 0x11, 'a', 'n', 's', 'i', 'r', 'e', 'e', 'l', 0x19, 0x47};

// A 70 x 16 box from row 5, column 5 asking Y / N.
constexpr auto MakeExit() {
  std::array<uint8_t, 16 * 4 + 16 + 6 + 8> out{};
  size_t n = 0;
  out[n++] = 0x0E;
  out[n++] = 0x14;
  for (int row = 0; row < 16; ++row) {
    if (row > 0) out[n++] = 0x18;
    out[n++] = 0x1A;
    out[n++] = 69;
    out[n++] = 0xB2;
  }
  // "Y / N" on the last row
  out[n++] = 0x18;
  out[n++] = 'Y';
  out[n++] = ' ';
  out[n++] = '/';
  out[n++] = ' ';
  out[n++] = 'N';
  return out;
}
constexpr auto kExit = MakeExit();

}  // namespace

CrunchedScreen TitleScreen() { return {kTitle}; }
CrunchedScreen ExitScreen() { return {std::span<const uint8_t>(kExit.data(), 16 * 4 - 1 + 2)}; }
CrunchedScreen MainMenuScreen() { return {}; }
CrunchedScreen HelpPage1Screen() { return {}; }
CrunchedScreen HelpPage2Screen() { return {}; }
CrunchedScreen FontsMenuScreen() { return {}; }
CrunchedScreen OverlayFontsMenuScreen() { return {}; }

}  // namespace ansireel

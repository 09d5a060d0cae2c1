// The invariant of every reader that draws: the cursor stays on the page.
#pragma once

#include <string_view>

#include "check.h"
#include "pc/console_driver.h"
#include "pc/display.h"

namespace ansireel {

inline void CheckCursorOnPage(const Display& display) {
  FUZZ_CHECK(display.cursor_column >= 1 && display.cursor_column <= kColumns);
  FUZZ_CHECK(display.cursor_row >= 1 && display.cursor_row <= kRows);
}

// An art file replayed through the console driver keeps the cursor on the
// page after every byte.
inline void CheckReplayKeepsCursorOnPage(std::string_view art) {
  Display display;
  ConsoleDriver driver(display);
  for (char c : art) {
    driver.Write(static_cast<uint8_t>(c));
    CheckCursorOnPage(display);
  }
}

}  // namespace ansireel

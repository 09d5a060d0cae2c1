// The invariant of every reader that draws: the cursor stays on the page.
#pragma once

#include "check.h"
#include "platform/display.h"

namespace ansireel {

inline void CheckCursorOnPage(const Display& display) {
  FUZZ_CHECK(display.cursor_column >= 1 && display.cursor_column <= kColumns);
  FUZZ_CHECK(display.cursor_row >= 1 && display.cursor_row <= kRows);
}

}  // namespace ansireel

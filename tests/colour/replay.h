// The art file played back through the console driver, as an ANSI terminal
// would show it, for comparing a recording with the screen it was made on.
#pragma once

#include <string>
#include <string_view>

#include "platform/console_driver.h"
#include "platform/display.h"
#include "platform/text_screen.h"

namespace ansireel::testing {

// The page after replaying `art` up to its closing (the closing only parks
// the cursor below the picture).
inline TextScreen Replay(std::string_view art) {
  const size_t closing = art.rfind("\x1B[s\r\x1B[u");
  Display display;
  ConsoleDriver driver(display);
  driver.Write(art.substr(0, closing));
  return display.screen;
}

// Rows `first` to `last` of two pages, characters and attributes alike.
inline bool SameRows(const TextScreen& a, const TextScreen& b, int first, int last) {
  for (int i = CellIndexOf(1, first); i < CellIndexOf(1, last + 1); ++i) {
    if (!(a.GetCell(i) == b.GetCell(i))) return false;
  }
  return true;
}

}  // namespace ansireel::testing

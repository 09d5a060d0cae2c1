// Test support: the page a BBS terminal shows after some bytes, painted by a
// fresh console driver with the rules replays use.
#pragma once

#include <string_view>

#include "platform/console_driver.h"
#include "platform/display.h"

namespace ansireel::testing {

inline TextScreen BbsPageOf(std::string_view bytes) {
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(true);
  driver.Write(bytes);
  return display.screen;
}

}  // namespace ansireel::testing

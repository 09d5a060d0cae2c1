// Test support: the page a terminal shows after some bytes, painted by a
// fresh console driver.
#pragma once

#include <string_view>

#include "pc/console_driver.h"
#include "pc/display.h"

namespace ansireel::testing {

// An ANSI terminal after the picture in `art`: the bytes before its
// end-of-text mark, so a SAUCE record after it is not drawn.
inline TextScreen PictureOf(std::string_view art) {
  Display display;
  ConsoleDriver driver(display);
  driver.Write(art.substr(0, art.find('\x1A')));
  return display.screen;
}

// A BBS terminal, with the rules replays use.
inline TextScreen BbsPageOf(std::string_view bytes) {
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(true);
  driver.Write(bytes);
  return display.screen;
}

}  // namespace ansireel::testing

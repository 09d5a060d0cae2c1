// Helpers for the drawing-tool tests: key scripts that set up a session,
// the recorded part of an art file, and pictures of parts of the page.
#pragma once

#include <string>
#include <string_view>

#include "pc/text_screen.h"

namespace ansireel::testing {

// ScrollLock with one idle cycle after it, so the editor sees the change
// before the next key.
inline constexpr const char* kDrawOn = " scrolllock on wait 1 ";
inline constexpr const char* kDrawOff = " scrolllock off wait 1 ";

// Keys (ScrollLock off) that select `code` on the strip, starting from
// `from` (by default the character selected at start-up).
std::string SelectKeys(int code, int from = 176);
// Keys (ScrollLock off) that move the cursor from (1,1) to (column, row).
std::string MoveKeys(int column, int row);

// The art file without its opening ESC[2J and without its closing.
std::string Recorded(const std::string& art);
// Bytes from text in UTF-8: ASCII as it is (escapes included), every other
// character as its code page 437 code.
std::string Cp(std::string_view utf8);
// The art file's line break.
inline const std::string kBreak = "\x1B[s\r\n\x1B[u";

// Columns c1-c2 of rows r1-r2 as UTF-8 lines, each ending in '\n'.
std::string Rect(const TextScreen& screen, int c1, int r1, int c2, int r2);
// The coordinates the status line shows, "column  row".
std::string ShownPosition(const TextScreen& screen);

}  // namespace ansireel::testing

// What a PC's video adapter holds: the text page, the hardware cursor and
// its shape. Both the console driver and direct screen access work on it,
// and the front ends present it.
#pragma once

#include "pc/text_screen.h"

namespace ansireel {

inline constexpr int kCursorNormalStart = 6;
inline constexpr int kCursorNormalEnd = 7;
inline constexpr int kCursorHidden = 32;

// Blinking cells are shown and hidden for this long each, by every front
// end and picture that blinks.
inline constexpr int kBlinkHalfPeriodMs = 267;
// Blinking cells are shown in the first half of each period.
constexpr bool BlinkVisibleAt(long long ms) { return (ms / kBlinkHalfPeriodMs) % 2 == 0; }

struct Display {
  TextScreen screen;
  int cursor_column = 1;  // 1 to 80
  int cursor_row = 1;     // 1 to 25
  int cursor_shape_start = kCursorNormalStart;
  int cursor_shape_end = kCursorNormalEnd;

  bool CursorHidden() const { return cursor_shape_start >= kCursorHidden; }
  int CursorIndex() const { return CellIndexOf(cursor_column, cursor_row); }
};

}  // namespace ansireel

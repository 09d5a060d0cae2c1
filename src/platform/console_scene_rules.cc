// The console driver's sequences as BBS terminals read them (ECMA-48 and
// VT forms), for files from the scene; DOS's console acts on fewer of them,
// and the editor draws with that one.
#include <algorithm>

#include "platform/console_driver.h"
#include "platform/exact_colour.h"
#include "platform/screen_rows.h"

namespace ansireel {

void ConsoleDriver::Erase(int first, int last) { BlankCells(display_.screen, first, last, Attribute(), Pen()); }

bool ConsoleDriver::SceneCsi(const CsiSequence& seq) {
  const int cursor = display_.CursorIndex();
  const int row_start = CellIndexOf(1, display_.cursor_row);
  switch (seq.final_byte) {
    case 'J':  // ED: to the end of the screen, to its start, all of it
      switch (seq.Arg(0, 0)) {
        case 0: Erase(cursor, kCellCount - 1); return true;
        case 1: Erase(0, cursor); return true;
        case 2:
          if (on_clear_screen) on_clear_screen();
          Erase(0, kCellCount - 1);
          MoveTo(1, 1);
          return true;
        default: return true;
      }
    case 'K':  // EL: to the end of the row, to its start, all of it
      switch (seq.Arg(0, 0)) {
        case 0: Erase(cursor, row_start + kColumns - 1); return true;
        case 1: Erase(row_start, cursor); return true;
        case 2: Erase(row_start, row_start + kColumns - 1); return true;
        default: return true;
      }
    case 'L':  // IL: blank rows in at the cursor, inside the scroll region
      if (InScrollRegion())
        InsertRows(display_.screen, display_.cursor_row, region_bottom_, std::max(1, seq.Arg(0, 1)), Attribute(),
                   Pen());
      return true;
    case 'M':  // DL: rows out at the cursor, inside the scroll region
      if (InScrollRegion())
        RemoveRows(display_.screen, display_.cursor_row, region_bottom_, std::max(1, seq.Arg(0, 1)), Attribute(),
                   Pen());
      return true;
    case 'r': SetScrollRegion(seq); return true;
    case 't': SetExactColours(seq); return true;
    default: return false;
  }
}

void ConsoleDriver::SetScrollRegion(const CsiSequence& seq) {
  const int top = std::max(1, seq.Arg(0, 1));
  const int bottom = std::min(kRows, seq.Arg(1, kRows) == 0 ? kRows : seq.Arg(1, kRows));
  if (top >= bottom) return;  // a region of one row or less is refused, as VT terminals do
  region_top_ = top;
  region_bottom_ = bottom;
  MoveTo(1, 1);
}

void ConsoleDriver::SetExactColours(const CsiSequence& seq) {
  // ESC[0;r;g;bt is a background, ESC[1;r;g;bt a foreground, as a PC editor
  // writes 24-bit colour; other forms of t (window operations) mean nothing
  // here.
  if (seq.arg_count != 4) return;
  const int which = seq.Arg(0, 0);
  if (which != 0 && which != 1) return;
  const auto channel = [&](int i) { return std::clamp(seq.Arg(i, 0), 0, 255); };
  (which == 1 ? foreground_rgb_ : background_rgb_) = PackRgb(channel(1), channel(2), channel(3));
}

}  // namespace ansireel

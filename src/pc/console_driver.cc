#include "pc/console_driver.h"

#include <algorithm>

#include "pc/colour_order.h"

namespace ansireel {

namespace {
constexpr int kTabWidth = 8;
}  // namespace

uint8_t ConsoleDriver::Attribute() const {
  int fg = ColourOrderMap(foreground_);
  int bg = ColourOrderMap(background_);
  if (reverse_) std::swap(fg, bg);
  int attribute = (bg << 4) | fg;
  if (bright_) attribute |= kBrightBit;
  if (blink_) attribute |= kBlinkBit;
  return static_cast<uint8_t>(attribute);
}

void ConsoleDriver::Reset() {
  parser_.Reset();
  foreground_ = 7;
  background_ = 0;
  bright_ = blink_ = reverse_ = false;
}

void ConsoleDriver::MoveTo(int column, int row) {
  display_.cursor_column = std::clamp(column, 1, kColumns);
  display_.cursor_row = std::clamp(row, 1, kRows);
}

void ConsoleDriver::LineFeed() {
  if (display_.cursor_row < kRows) {
    ++display_.cursor_row;
  } else {
    if (before_scroll) before_scroll(display_.screen);
    display_.screen.ScrollUp(Attribute());
  }
}

void ConsoleDriver::Draw(uint8_t character) {
  display_.screen.PutCell(display_.CursorIndex(), character, Attribute());
  if (display_.cursor_column < kColumns) {
    ++display_.cursor_column;
    return;
  }
  display_.cursor_column = 1;
  LineFeed();
}

void ConsoleDriver::Text(uint8_t byte) {
  switch (byte) {
    case 0x07:  // BEL: nothing to draw
      return;
    case 0x08:  // BS
      if (display_.cursor_column > 1) --display_.cursor_column;
      return;
    case 0x09: {  // TAB: spaces to the next stop, as DOS expands it
      const int spaces = kTabWidth - (display_.cursor_column - 1) % kTabWidth;
      for (int i = 0; i < spaces; ++i) Draw(' ');
      return;
    }
    case 0x0A:  // LF
      LineFeed();
      return;
    case 0x0D:  // CR
      display_.cursor_column = 1;
      return;
    default: Draw(byte);
  }
}

void ConsoleDriver::Csi(const CsiSequence& seq) {
  if (seq.private_marker != 0 || seq.intermediate != 0) return;  // not ours
  switch (seq.final_byte) {
    case 'H':  // CUP: cursor position
    case 'f':  // HVP
      MoveTo(seq.Arg(1, 1), seq.Arg(0, 1));
      return;
    case 'A':  // CUU: cursor up
      MoveTo(display_.cursor_column, display_.cursor_row - std::max(1, seq.Arg(0, 1)));
      return;
    case 'B':  // CUD: cursor down
      MoveTo(display_.cursor_column, display_.cursor_row + std::max(1, seq.Arg(0, 1)));
      return;
    case 'C':  // CUF: cursor forward
      MoveTo(display_.cursor_column + std::max(1, seq.Arg(0, 1)), display_.cursor_row);
      return;
    case 'D':  // CUB: cursor back
      MoveTo(display_.cursor_column - std::max(1, seq.Arg(0, 1)), display_.cursor_row);
      return;
    case 'J':  // ED: only the whole-screen erase exists on this console
      if (seq.Arg(0, 0) == 2) {
        display_.screen.Clear(Attribute());
        MoveTo(1, 1);
      }
      return;
    case 'K':  // EL: erase to the end of the row
      if (seq.Arg(0, 0) == 0) display_.screen.ClearToEndOfRow(display_.CursorIndex(), Attribute());
      return;
    case 'M':  // DL: delete lines (ESC[M without a number opens a tune instead)
      if (!parser_.bbs_tunes()) return;
      display_.screen.DeleteRows(display_.cursor_row, std::max(1, seq.Arg(0, 1)), Attribute());
      return;
    case 'm':  // SGR
      SelectGraphicRendition(seq);
      return;
    case 's':  // SCP: save cursor position
      saved_column_ = display_.cursor_column;
      saved_row_ = display_.cursor_row;
      return;
    case 'u':  // RCP: restore cursor position
      MoveTo(saved_column_, saved_row_);
      return;
    default: return;
  }
}

void ConsoleDriver::SelectGraphicRendition(const CsiSequence& seq) {
  const int count = std::max(1, seq.arg_count);
  for (int i = 0; i < count; ++i) {
    const int p = seq.Arg(i, 0);
    if (p == 0) {
      foreground_ = 7;
      background_ = 0;
      bright_ = blink_ = reverse_ = false;
    } else if (p == 1) {
      bright_ = true;
    } else if (p == 5) {
      blink_ = true;
    } else if (p == 7) {
      reverse_ = true;
    } else if (p >= 30 && p <= 37) {
      foreground_ = p - 30;
    } else if (p >= 40 && p <= 47) {
      background_ = p - 40;
    } else if (p == 38 || p == 48) {
      // Extended colours of later terminals: their arguments must not be
      // read as attributes (the 5 of 38;5;n is not blink).
      const int kind = seq.Arg(i + 1, 0);
      i += kind == 5 ? 2 : kind == 2 ? 4 : 1;
    }
    // Everything else (underline, 256 colours, ...) means nothing here.
  }
}

void ConsoleDriver::Music(std::string_view tune) {
  if (on_music) on_music(tune);
}

}  // namespace ansireel

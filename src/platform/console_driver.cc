#include "platform/console_driver.h"

#include <algorithm>

#include "platform/colour_order.h"
#include "platform/exact_colour.h"
#include "platform/screen_rows.h"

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
  const CellRgb pen = Pen();
  if (pen.foreground != kAttributeColour) attribute = (attribute & ~0x0F) | NearestVgaColour(pen.foreground, 16);
  // Without iCE colours the blink bit blinks: a background is one of eight.
  if (pen.background != kAttributeColour) attribute = (attribute & ~0x70) | NearestVgaColour(pen.background, 8) << 4;
  return static_cast<uint8_t>(attribute);
}

CellRgb ConsoleDriver::Pen() const {
  return reverse_ ? CellRgb{background_rgb_, foreground_rgb_} : CellRgb{foreground_rgb_, background_rgb_};
}

void ConsoleDriver::Reset() {
  parser_.Reset();
  foreground_ = 7;
  background_ = 0;
  bright_ = blink_ = reverse_ = false;
  foreground_rgb_ = background_rgb_ = kAttributeColour;
  region_top_ = 1;
  region_bottom_ = kRows;
}

void ConsoleDriver::MoveTo(int column, int row) {
  display_.cursor_column = std::clamp(column, 1, kColumns);
  display_.cursor_row = std::clamp(row, 1, kRows);
}

void ConsoleDriver::LineFeed() {
  // Below a scroll region the cursor goes down to row 25 and no further.
  if (display_.cursor_row != region_bottom_) {
    if (display_.cursor_row < kRows) ++display_.cursor_row;
    return;
  }
  ScrollRegionUp();
}

void ConsoleDriver::ScrollRegionUp() {
  const uint8_t attribute = blank_new_rows_ ? 0x07 : Attribute();
  const CellRgb rgb = blank_new_rows_ ? CellRgb{} : Pen();
  if (region_top_ == 1 && region_bottom_ == kRows) {
    if (before_scroll) before_scroll(display_.screen);
    display_.screen.ScrollUp(attribute);
    if (rgb.exact()) BlankCells(display_.screen, CellIndexOf(1, kRows), kCellCount - 1, attribute, rgb);
  } else {
    RemoveRows(display_.screen, region_top_, region_bottom_, 1, attribute, rgb);
  }
}

void ConsoleDriver::Draw(uint8_t character) {
  display_.screen.PutCell(display_.CursorIndex(), character, Attribute());
  display_.screen.PutExact(display_.CursorIndex(), Pen());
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
      if (unix_line_ends_) display_.cursor_column = 1;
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
  // The BBS terminal's erase forms, rows and colours first; what they
  // leave, and everything on DOS's console, is read below.
  if (parser_.bbs_tunes() && SceneCsi(seq)) return;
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
        if (on_clear_screen) on_clear_screen();
        display_.screen.Clear(Attribute());
        MoveTo(1, 1);
      }
      return;
    case 'K':  // EL: erase to the end of the row
      if (seq.Arg(0, 0) == 0) display_.screen.ClearToEndOfRow(display_.CursorIndex(), Attribute());
      return;
    case 'M':  // DL is a BBS terminal's (SceneCsi); ESC[M without a number opens a tune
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
      foreground_rgb_ = background_rgb_ = kAttributeColour;
    } else if (p == 1) {
      bright_ = true;
    } else if (p == 5) {
      blink_ = true;
    } else if (p == 7) {
      reverse_ = true;
    } else if (p >= 30 && p <= 37) {
      foreground_ = p - 30;
      foreground_rgb_ = kAttributeColour;
    } else if (p >= 40 && p <= 47) {
      background_ = p - 40;
      background_rgb_ = kAttributeColour;
    } else if ((p == 38 || p == 48) && parser_.bbs_tunes()) {
      const ExtendedColour colour = ReadExtendedColour(seq, i);
      if (colour.known) (p == 38 ? foreground_rgb_ : background_rgb_) = colour.rgb;
      i += colour.arguments - 1;
    } else if (p == 38 || p == 48) {
      // Extended colours of later terminals: their arguments must not be
      // read as attributes (the 5 of 38;5;n is not blink).
      const int kind = seq.Arg(i + 1, 0);
      i += kind == 5 ? 2 : kind == 2 ? 4 : 1;
    }
    // Everything else (underline, ...) means nothing here.
  }
}

void ConsoleDriver::Music(std::string_view tune) {
  if (on_music) on_music(tune);
}

}  // namespace ansireel

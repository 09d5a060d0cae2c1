#include "pc/pc_console.h"

namespace ansireel {

namespace {
constexpr uint8_t kReturn = 13;
constexpr uint8_t kBackspace = 8;
// DOS keeps at most this many characters of a typed line.
constexpr size_t kLineBufferLength = 127;
}  // namespace

void PcConsole::MoveCursor(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  display_.cursor_column = column;
  display_.cursor_row = row;
}

void PcConsole::SetTextMode() {
  display_.screen.Clear(0x07);
  display_.cursor_column = 1;
  display_.cursor_row = 1;
  SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
  driver_.Reset();
}

void PcConsole::BiosWriteChar(uint8_t character) { display_.screen.PutCharacter(display_.CursorIndex(), character); }

uint8_t PcConsole::BiosReadChar() const { return display_.screen.GetCell(display_.CursorIndex()).character; }

void PcConsole::SetDirectColours(int foreground, int background) {
  direct_foreground_ = foreground & 15;
  direct_background_ = background & 7;
}

void PcConsole::ClearTextScreen() {
  display_.screen.Clear(DirectAttribute());
  display_.cursor_column = 1;
  display_.cursor_row = 1;
}

void PcConsole::DirectNewLine() {
  display_.cursor_column = 1;
  if (display_.cursor_row < kRows) {
    ++display_.cursor_row;
  } else {
    display_.screen.ScrollUp(DirectAttribute());
  }
}

void PcConsole::DirectCharacter(uint8_t character) {
  display_.screen.PutCell(display_.CursorIndex(), character, DirectAttribute());
  if (display_.cursor_column < kColumns) {
    ++display_.cursor_column;
  } else if (display_.cursor_row < kRows) {
    display_.cursor_column = 1;
    ++display_.cursor_row;
  }
  // In the last cell of the page the cursor stays: a direct write never
  // scrolls the screen by itself, only an end of line on row 25 does.
}

void PcConsole::WriteDirect(std::string_view text) {
  for (char c : text) DirectCharacter(static_cast<uint8_t>(c));
}

void PcConsole::WriteDirectLine(std::string_view text) {
  WriteDirect(text);
  DirectNewLine();
}

std::string PcConsole::ReadLineInput(size_t max_length) {
  constexpr uint8_t kDelete = 127;
  std::string line;
  for (;;) {
    const uint8_t key = ReadKeyByte();
    if (key == 0) {
      ReadKeyByte();  // extended keys do nothing in line input
      continue;
    }
    if (key == kReturn) break;
    // DEL is what a terminal's Backspace key sends: a rub-out too, never a
    // character of a name.
    if (key == kBackspace || key == kDelete) {
      if (!line.empty()) {
        line.pop_back();
        if (display_.cursor_column > 1) --display_.cursor_column;
        BiosWriteChar(' ');
      }
      continue;
    }
    if (key < 32 || line.size() >= kLineBufferLength) continue;
    line += static_cast<char>(key);
    DirectCharacter(key);
  }
  DirectNewLine();
  if (line.size() > max_length) line.resize(max_length);
  return line;
}

}  // namespace ansireel

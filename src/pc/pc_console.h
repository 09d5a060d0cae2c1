// The PC colour text console the editor runs on: direct cell access, the
// hardware cursor, BIOS character calls, direct writes in set colours, line
// input with echo, the console device "CON", and (through the Host) the
// keyboard, speaker and clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/host.h"

namespace ansireel {

class PcConsole {
 public:
  explicit PcConsole(Host& host) : host_(host), driver_(display_) {}
  PcConsole(const PcConsole&) = delete;
  PcConsole& operator=(const PcConsole&) = delete;

  // Direct access to the text page (cell index 0-1999).
  void PutCell(int index, uint8_t character, uint8_t attribute) {
    display_.screen.PutCell(index, character, attribute);
  }
  Cell GetCell(int index) const { return display_.screen.GetCell(index); }

  // Hardware cursor; positions off the screen are ignored.
  void MoveCursor(int column, int row);
  int CursorColumn() const { return display_.cursor_column; }
  int CursorRow() const { return display_.cursor_row; }
  void SetCursorShape(int start, int end) {
    display_.cursor_shape_start = start;
    display_.cursor_shape_end = end;
  }

  // Keyboard, speaker, clock, adapter.
  // Every wait for a key first runs the key-wait step (the editor hands its
  // recording to the system there).
  bool KeyWaiting() {
    if (before_key_wait_) before_key_wait_();
    return host_.KeyWaiting();
  }
  uint8_t ReadKeyByte() {
    if (before_key_wait_) before_key_wait_();
    return host_.ReadKeyByte();
  }
  void set_before_key_wait(std::function<void()> step) { before_key_wait_ = std::move(step); }
  uint8_t ReadShiftState() { return host_.ReadShiftState(); }
  bool EditorKeyByteNext() { return host_.EditorKeyByteNext(); }
  void ToneOn(int frequency_hz) { host_.ToneOn(frequency_hz); }
  void ToneOff() { host_.ToneOff(); }
  void Pause(int milliseconds) { host_.Pause(milliseconds); }
  bool PauseUntilKey(int milliseconds) { return host_.PauseUntilKey(milliseconds); }
  int QueryVideoMode() { return host_.QueryVideoMode(); }

  // 80 x 25 colour text, cleared, cursor home and normal.
  void SetTextMode();

  // The character at the cursor, written keeping the cell's attribute; the
  // cursor stays.
  void BiosWriteChar(uint8_t character);
  uint8_t BiosReadChar() const;

  // Colours of WriteDirect and ClearTextScreen: foreground 0-15, background
  // 0-7, PC order.
  void SetDirectColours(int foreground, int background);
  void SetDirectForeground(int foreground) { SetDirectColours(foreground, direct_background_); }
  void SetDirectBackground(int background) { SetDirectColours(direct_foreground_, background); }
  void ClearTextScreen();
  // Text at the cursor in the direct colours (not through CON); the cursor
  // advances. WriteDirectLine also ends the line.
  void WriteDirect(std::string_view text);
  void WriteDirectLine(std::string_view text = {});
  // Reads a line with echo, ended by Return; keeps at most max_length
  // characters of what was typed.
  std::string ReadLineInput(size_t max_length);

  // The console device "CON".
  void WriteCon(std::string_view bytes) { driver_.Write(bytes); }
  void WriteCon(uint8_t byte) { driver_.Write(byte); }
  ConsoleDriver& Con() { return driver_; }

  Display& display() { return display_; }
  const Display& display() const { return display_; }
  TextScreen& screen() { return display_.screen; }
  const TextScreen& screen() const { return display_.screen; }
  Host& host() { return host_; }

 private:
  uint8_t DirectAttribute() const {
    return static_cast<uint8_t>(((direct_background_ & 7) << 4) | (direct_foreground_ & 15));
  }
  void DirectCharacter(uint8_t character);
  void DirectNewLine();

  Host& host_;
  Display display_;
  ConsoleDriver driver_;
  int direct_foreground_ = 7;
  int direct_background_ = 0;
  std::function<void()> before_key_wait_;
};

}  // namespace ansireel

// The terminal the program is started in: taking it over (raw mode, the
// alternate screen, Alt as ESC and the key, the kitty keyboard flags) and
// giving it back exactly as found, its size, writes, and waiting for input and for the signals that
// concern a full-screen program (resize, stop and continue, hang-up).
//
// The signals are blocked and read from a signalfd, so that they arrive as
// input does, between two steps of the editor, never in the middle of one.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "system/program_end.h"
#include "terminal/frame_renderer.h"

namespace ansireel {

class TerminalDevice {
 public:
  // Blocks the handled signals (before any other thread exists, so none
  // takes them) and opens the controlling terminal. Null, with the reason,
  // when there is no terminal.
  static std::unique_ptr<TerminalDevice> Open(std::string* error);
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Raw mode, alternate screen, xterm's Alt modes (asked about first, the
  // first time), kitty flags if enabled. Standard error goes
  // to /dev/null meanwhile when it is this terminal, so that no library
  // message lands in the picture.
  void Take();
  // Everything back as it was; safe to call twice.
  void GiveBack();
  bool taken() const { return taken_; }

  // The kitty keyboard flags to push after every take (0: none).
  void set_kitty_flags(int flags);
  // What the terminal said of xterm's Alt modes before the first take set
  // them: one found set is left set when the terminal is given back.
  void set_alt_modes_found(bool meta_sends_escape, bool alt_sends_escape);

  // The window title; the one before is put back with the terminal.
  void SetTitle(std::string_view utf8);
  // Outside text as a title reaches the terminal: every control, C0, DEL or
  // a C1 control in its UTF-8 form (which some terminals obey), becomes '?'.
  static std::string TitleText(std::string_view utf8);

  TerminalSize Size() const;
  // A terminal smaller than the page is asked to become 80 x 25 (XTWINOPS,
  // which xterm and VTE honour); the size it had is asked back when the
  // terminal is given back.
  void AskForPageSize();
  // Writes all the bytes; false when they could not all be written (the
  // terminal took nothing for a long time, or has gone away, which is
  // noted as a hang-up).
  bool Write(std::string_view bytes);

  // What happened while waiting.
  struct Events {
    bool redraw = false;  // resized, or continued after a stop
  };
  // Waits up to `timeout_ms` (0: just looks) for input or a signal; input
  // bytes are appended to `input`. Returns early on either.
  Events Wait(int timeout_ms, std::string& input);

  // 0 while the terminal is there; else the exit status of the hang-up:
  // 128 + the signal, 129 for a closed terminal.
  int hang_up_status() const { return hang_up_status_; }
  // Ctrl-C where the terminal sends it as a key (the kitty protocol) rather
  // than as SIGINT: the same hang-up.
  void Interrupt() {
    if (hang_up_status_ == 0) hang_up_status_ = kStatusInterrupt;
  }

 private:
  TerminalDevice() = default;
  void ReadInput(std::string& input);
  void OnSignal(int signal_number, Events& events);
  std::string RestoreBytes() const;
  void SetRawMode();

  int fd_ = -1;
  int signal_fd_ = -1;
  termios original_{};
  bool taken_ = false;
  bool closed_ = false;
  bool resumed_by_us_ = false;
  int kitty_flags_ = 0;
  bool alt_modes_asked_ = false;
  bool meta_found_set_ = false;
  bool alt_found_set_ = false;
  bool title_pushed_ = false;
  static constexpr int kDrainQuietMs = 30;
  static constexpr int kDrainSlices = 10;
  TerminalSize size_before_{0, 0};  // asked back at the end; 0 x 0: nothing was asked
  int saved_stderr_ = -1;
  int hang_up_status_ = 0;
};

}  // namespace ansireel

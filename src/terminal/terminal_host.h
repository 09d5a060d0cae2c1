// The PC on a real terminal: keys decoded from what the terminal sends,
// the text page drawn on it whenever the program waits, the speaker through
// the sound device, and a real millisecond clock.
//
// The page is presented at every wait: a Pause, a KeyWaiting that answers
// false, a blocking key read. While the terminal is smaller than the page,
// keys are held: the editor sees none until the page can be seen. A hang-up (closed terminal, SIGHUP, SIGTERM,
// SIGINT) makes the next key call throw InputEnded with its status.
#pragma once

#include <chrono>
#include <cstdint>

#include "pc/display.h"
#include "pc/host.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"
#include "terminal/frame_renderer.h"
#include "terminal/key_decoder.h"
#include "terminal/keyboard.h"
#include "terminal/speaker.h"
#include "terminal/terminal_device.h"

namespace ansireel {

// What the environment says the terminal can show.
struct TerminalTraits {
  bool colour = true;  // at least the 8 colours
  ColourDepth colours = ColourDepth::k16;
  bool colours_chosen = false;  // by hand (--colours): no reply of the terminal changes them
  // The Linux console has no device control strings (it would show the
  // questions as text) and no more than 16 colours: it is not asked.
  bool ask_colours = true;
  Charset charset = Charset::kUtf8;
};
// From TERM and COLORTERM.
TerminalTraits TraitsFromEnvironment(const char* term, const char* colorterm);

class TerminalHost final : public Host {
 public:
  // A KeyWaiting that answers false has waited this long for a key.
  static constexpr int kKeyWaitingPollMs = 5;
  // How long start-up waits for the terminal to answer its queries.
  static constexpr int kQueryWaitMs = 500;
  // The kitty keyboard flags pushed where the protocol is there:
  // disambiguate, events, all keys as escapes, associated text.
  static constexpr int kKittyFlags = 27;

  TerminalHost(TerminalDevice& device, Speaker& speaker, TerminalTraits traits);
  void AttachDisplay(const Display& display) { display_ = &display; }
  // Asks the terminal about the kitty keyboard protocol and synchronized
  // output; keys typed meanwhile are kept.
  void QueryTerminal();

  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  uint8_t ReadShiftState() override;
  bool EditorKeyByteNext() override { return keyboard_.EditorKeyByteNext(); }
  void ToneOn(int frequency_hz) override { speaker_.ToneOn(frequency_hz); }
  void ToneOff() override { speaker_.ToneOff(); }
  void Pause(int milliseconds) override;
  bool PauseUntilKey(int milliseconds) override;
  int QueryVideoMode() override { return traits_.colour ? kVideoModeColourText : kVideoModeMonochrome; }

  // Draws what changed on the terminal.
  void Present();

  // For the player. Waits up to `timeout_ms` (-1: as long as it takes) for
  // a key, drawing the page meanwhile unless not `present` (the player
  // paces its frames itself); true when one is waiting. A change of whether
  // the page fits ends the wait too, and so does a resize when not `present`.
  bool WaitForKey(int timeout_ms, bool present = true);
  // Until the blink phase changes, if anything on the page blinks; else -1.
  int BlinkWaitMs() const;
  // The row under the page, where the terminal has one; none when empty.
  void set_below_page(BelowPage below) { below_ = std::move(below); }
  // The blink bit as a bright background.
  void set_ice_colours(bool on);
  // A terminal of 24 rows shows a 24-row view of the page that follows the
  // cursor (the player), rather than asking for a taller one.
  void set_short_view(bool on);
  // The page row the 24-row view leaves out, or 0.
  int HiddenRow() const { return renderer_.HiddenRow(); }
  // Whether the terminal can show the page now.
  bool PageFits() const { return renderer_.Fits(size_); }
  // The sixteen colours a terminal of 24-bit colour shows (a picture's own);
  // the sixteen of other terminals stay theirs.
  void set_palette(const std::array<Rgb, 16>& palette);

 private:
  // Waits up to `timeout_ms` (-1: until something happens) for input or a
  // signal and takes in what came.
  void Pump(int timeout_ms);
  void ThrowIfHungUp() const;
  // How frames are drawn now: what the terminal can do and what is shown.
  RendererOptions Rendering() const;
  // Pause, or PauseUntilKey when `until_key`.
  bool PauseFor(int milliseconds, bool until_key);
  // A key is there and the page can be seen: keys typed while the terminal
  // is too small are held until it is big enough again.
  bool KeyReady() const;
  long long NowMs() const;
  bool BlinkVisible() const { return BlinkVisibleAt(NowMs()); }

  TerminalDevice& device_;
  Speaker& speaker_;
  TerminalTraits traits_;
  const Display* display_ = nullptr;
  KeyDecoder decoder_;
  Keyboard keyboard_;
  FrameRenderer renderer_;
  TerminalSize size_;
  bool kitty_on_ = false;
  bool sync_on_ = false;
  int noted_meta_mode_ = -1;  // the Alt modes' states as given to the device
  int noted_alt_mode_ = -1;
  bool ice_colours_ = false;
  bool short_view_ = false;
  bool left_while_small_ = false;  // q or Esc while the page could not be seen
  bool redraw_pending_ = false;    // the terminal was resized or continued since the last frame
  std::array<Rgb, 16> palette_ = RendererOptions::VgaColours();
  BelowPage below_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace ansireel

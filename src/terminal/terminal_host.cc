#include "terminal/terminal_host.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_codes.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// Only the kitty protocol lets Ctrl-C through as a key; elsewhere the
// terminal turns it into SIGINT.
constexpr uint8_t kCtrlC = 3;

}  // namespace

TerminalTraits TraitsFromEnvironment(const char* term, const char* colorterm) {
  TerminalTraits traits;
  const std::string_view t = term ? term : "";
  const std::string_view c = colorterm ? colorterm : "";
  traits.colours = ColourDepthFromEnvironment(term, colorterm);
  traits.ask_colours = !t.starts_with("linux");
  // Without terminfo: the terminals known to lack colour are the dumb one,
  // the DEC VT family (vt100, vt220 ...; not "vte", a colour terminal) and
  // the explicitly monochrome entries.
  const bool dec_vt = t.size() > 2 && t.starts_with("vt") && t[2] >= '0' && t[2] <= '9';
  const bool mono = t.empty() || t == "dumb" || dec_vt || t.ends_with("-mono") || t.ends_with("-m");
  traits.colour = !mono || !c.empty();
  return traits;
}

TerminalHost::TerminalHost(TerminalDevice& device, Speaker& speaker, TerminalTraits traits)
    : device_(device),
      speaker_(speaker),
      traits_(traits),
      decoder_(traits.charset),
      renderer_(RendererOptions{.true_colour = traits.colours == ColourDepth::kTrue,
                                .cp437 = traits.charset == Charset::kCp437,
                                .cube_256 = traits.colours == ColourDepth::k256}) {
  size_ = device_.Size();
}

long long TerminalHost::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void TerminalHost::QueryTerminal() {
  // Kitty keyboard flags, synchronized output mode, whether 24-bit colour
  // is there (XTGETTCAP for RGB and Tc; DECRQSS for a 24-bit colour just
  // set), then the primary device attributes, which every terminal
  // answers, last.
  std::string queries = "\x1B[?u\x1B[?2026$p";
  if (traits_.ask_colours && !traits_.colours_chosen && traits_.colours != ColourDepth::kTrue) {
    queries += "\x1BP+q524742\x1B\\\x1BP+q5463\x1B\\\x1BP+q636F6C6F7273\x1B\\\x1B[38;2;1;2;3m\x1BP$qm\x1B\\\x1B[0m";
  }
  device_.Write(queries + "\x1B[c");
  const long long deadline = NowMs() + kQueryWaitMs;
  while (!keyboard_.attributes_seen() && device_.hang_up_status() == 0) {
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    Pump(static_cast<int>(left));
  }
}

void TerminalHost::Pump(int timeout_ms) {
  const long long now_before = NowMs();
  if (const auto deadline = decoder_.Deadline()) {
    const int until = static_cast<int>(std::max<long long>(0, *deadline - now_before));
    timeout_ms = timeout_ms < 0 ? until : std::min(timeout_ms, until);
  }
  std::string input;
  const TerminalDevice::Events events = device_.Wait(timeout_ms, input);
  const long long now = NowMs();
  std::vector<TerminalEvent> decoded;
  for (const char byte : input) decoder_.Feed(static_cast<uint8_t>(byte), now, decoded);
  decoder_.Expire(now, decoded);
  for (const TerminalEvent& event : decoded) {
    const bool leave_key = event == TerminalEvent::Plain('q') || event == TerminalEvent::Plain(kKeyEsc);
    if (event == TerminalEvent::Plain(kCtrlC)) {
      device_.Interrupt();
    } else if (leave_key && !short_view_ && !renderer_.Fits(size_)) {
      // Keys are held while the page cannot be seen; these two leave at
      // once, as the message says.
      left_while_small_ = true;
    } else {
      keyboard_.Apply(event);
    }
  }

  // Replies may come late; take them whenever they come.
  if (keyboard_.kitty_supported() && !kitty_on_) {
    kitty_on_ = true;
    device_.set_kitty_flags(kKittyFlags);
  }
  const int meta = keyboard_.meta_sends_escape();
  const int alt = keyboard_.alt_sends_escape();
  if (meta != noted_meta_mode_ || alt != noted_alt_mode_) {
    noted_meta_mode_ = meta;
    noted_alt_mode_ = alt;
    device_.set_alt_modes_found(meta == 1 || meta == 3, alt == 1 || alt == 3);
  }
  if (!traits_.colours_chosen) {
    // What the terminal says of itself outranks TERM, but never lowers it.
    const int count = keyboard_.colour_count_reply();
    ColourDepth found = traits_.colours;
    if (count >= 256 && found == ColourDepth::k16) found = ColourDepth::k256;
    if (keyboard_.true_colour_reply() || count >= (1 << 24)) found = ColourDepth::kTrue;
    if (found != traits_.colours) {
      traits_.colours = found;
      renderer_.set_options(Rendering());
    }
  }
  if (keyboard_.sync_supported() != sync_on_) {
    sync_on_ = keyboard_.sync_supported();
    renderer_.set_options(Rendering());
  }
  if (events.redraw) {
    size_ = device_.Size();
    renderer_.Invalidate();
    redraw_pending_ = true;
  }
}

RendererOptions TerminalHost::Rendering() const {
  return RendererOptions{.true_colour = traits_.colours == ColourDepth::kTrue,
                         .synchronized = sync_on_,
                         .ice_colours = ice_colours_,
                         .cp437 = traits_.charset == Charset::kCp437,
                         .cube_256 = traits_.colours == ColourDepth::k256,
                         .short_view = short_view_,
                         .palette = palette_};
}

void TerminalHost::ThrowIfHungUp() const {
  if (const int status = device_.hang_up_status()) throw InputEnded{status};
  // The files are completed as at a hang-up; the user chose to leave.
  if (left_while_small_) throw InputEnded{0};
}

int TerminalHost::BlinkWaitMs() const {
  if (!display_ || ice_colours_) return -1;
  const auto& page = display_->screen.page();
  bool blinking = false;
  for (int i = 1; i < kPageBytes && !blinking; i += 2) blinking = page[i] & kBlinkBit;
  if (!blinking) return -1;
  return static_cast<int>(kBlinkHalfPeriodMs - NowMs() % kBlinkHalfPeriodMs);
}

void TerminalHost::Present() {
  if (!display_ || !device_.taken()) return;
  redraw_pending_ = false;
  const std::string frame = renderer_.Frame(*display_, size_, BlinkVisible(), below_.codes.empty() ? nullptr : &below_);
  // A frame cut short leaves the terminal unknown: the next one is whole.
  if (!frame.empty() && !device_.Write(frame)) renderer_.Invalidate();
}

bool TerminalHost::KeyReady() const {
  // The player takes its keys (q among them) whatever the size.
  return keyboard_.KeyWaiting() && (short_view_ || renderer_.Fits(size_));
}

bool TerminalHost::KeyWaiting() {
  Pump(0);
  ThrowIfHungUp();
  if (KeyReady()) return true;
  Present();
  Pump(kKeyWaitingPollMs);
  ThrowIfHungUp();
  return KeyReady();
}

uint8_t TerminalHost::ReadKeyByte() {
  Pump(0);
  for (;;) {
    ThrowIfHungUp();
    if (KeyReady()) return keyboard_.PopByte();
    Present();
    Pump(BlinkWaitMs());
  }
}

bool TerminalHost::WaitForKey(int timeout_ms, bool present) {
  // The player, pacing its own frames, waits in one poll: what comes is
  // taken in there.
  if (present) Pump(0);
  ThrowIfHungUp();
  const long long end = NowMs() + timeout_ms;
  const bool fitted = renderer_.Fits(size_);
  for (;;) {
    if (keyboard_.KeyWaiting()) return true;
    if (present) Present();
    const long long left = end - NowMs();
    if (timeout_ms >= 0 && left <= 0) return false;
    int wait = timeout_ms < 0 ? -1 : static_cast<int>(left);
    if (const int blink = present ? BlinkWaitMs() : -1; blink >= 0) wait = wait < 0 ? blink : std::min(wait, blink);
    Pump(wait);
    ThrowIfHungUp();
    // A caller that draws its own frames draws the page again at once.
    if (renderer_.Fits(size_) != fitted || (!present && redraw_pending_)) return keyboard_.KeyWaiting();
  }
}

void TerminalHost::set_short_view(bool on) {
  if (on == short_view_) return;
  short_view_ = on;
  renderer_.set_options(Rendering());
}

void TerminalHost::set_ice_colours(bool on) {
  if (on == ice_colours_) return;
  ice_colours_ = on;
  renderer_.set_options(Rendering());
}

void TerminalHost::set_palette(const std::array<Rgb, 16>& palette) {
  if (palette == palette_) return;
  palette_ = palette;
  renderer_.set_options(Rendering());
}

uint8_t TerminalHost::ReadShiftState() {
  Pump(0);
  return keyboard_.ReadShiftState();
}

void TerminalHost::Pause(int milliseconds) { PauseFor(milliseconds, false); }

bool TerminalHost::PauseUntilKey(int milliseconds) { return PauseFor(milliseconds, true); }

bool TerminalHost::PauseFor(int milliseconds, bool until_key) {
  const long long end = NowMs() + std::max(0, milliseconds);
  if (until_key) {
    Pump(0);
    // A key already there: the blink step is never shown.
    if (KeyReady()) return true;
  }
  Present();
  for (long long now = NowMs(); now < end && device_.hang_up_status() == 0; now = NowMs()) {
    int wait = static_cast<int>(end - now);
    if (const int blink = BlinkWaitMs(); blink >= 0) wait = std::min(wait, blink);
    Pump(wait);
    if (until_key && KeyReady()) return true;
    Present();
  }
  return false;
}

}  // namespace ansireel

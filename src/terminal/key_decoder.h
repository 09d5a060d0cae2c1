// Bytes from the terminal, with the time each arrived, turned into events:
// PC keys (an ASCII code, or 0 and a scan code), held modifier keys and
// Scroll Lock presses of the kitty keyboard protocol, focus loss, and the
// replies to the start-up queries. Unknown and broken sequences are dropped
// whole; nothing here fails.
//
// Time is an input: a lone Esc and an Alt prefix (ESC then a key) are told
// apart only by the wait after the ESC, so a caller feeds each byte with its
// arrival time and calls Expire when the deadline has passed.
//
// Alt held without the ESC prefix: a stock xterm sets the eighth bit of the
// key instead (8-bit meta) and, in a UTF-8 terminal, sends that as a
// character: Alt-A as "á" (C3 A1), Alt-6 as "¶" (C2 B6). Bytes that are no
// UTF-8 at all are taken as 8-bit meta, Alt and the key; a character of
// U+0080 to U+00FF carries the Alt key it would be (alt_scan), for the
// keyboard to use when it knows Alt is held.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/charset.h"

namespace ansireel {

// Modifier keys the kitty protocol reports pressed and released alone.
enum HeldKeyBits : uint8_t {
  kHeldLeftShift = 1 << 0,
  kHeldRightShift = 1 << 1,
  kHeldLeftCtrl = 1 << 2,
  kHeldRightCtrl = 1 << 3,
  kHeldLeftAlt = 1 << 4,
  kHeldRightAlt = 1 << 5,
};

// xterm's private modes that make Alt send ESC and the key: "meta sends
// escape" and "alt sends escape".
inline constexpr int kMetaSendsEscapeMode = 1036;
inline constexpr int kAltSendsEscapeMode = 1039;

struct TerminalEvent {
  enum class Kind : uint8_t {
    kKey,         // code 1-255, or code 0 and scan; value kTypedText
                  // when it came as a typed character (☺ is 1, ♥ is 3),
                  // so that it is neither the Ctrl-A prefix nor Ctrl-C
    kHeldKey,     // held: one HeldKeyBits bit; pressed or released
    kScrollLock,  // a Scroll Lock press
    kLocks,       // value: kitty's lock bits (64 Caps Lock, 128 Num Lock)
    kFocusOut,
    kKittyFlags,   // reply to CSI ? u; value: the flags in force
    kSyncOutput,   // reply to CSI ? 2026 $ p; value: Ps (1, 2 supported)
    kModeState,    // reply to CSI ? mode $ p for another mode; mode, value: Ps
    kAttributes,   // the primary device attributes reply (CSI ? ... c)
    kTrueColour,   // a DCS reply that says the terminal shows 24-bit colour
    kColourCount,  // XTGETTCAP's reply for "colors"; value: how many (at most 2^24)
  };
  Kind kind = Kind::kKey;
  uint8_t code = 0;
  uint8_t scan = 0;
  uint8_t held = 0;
  bool pressed = false;
  int value = 0;
  uint8_t alt_scan = 0;  // a typed character: the Alt key it is with Alt held
  int mode = 0;          // kModeState: the mode asked about

  static constexpr int kTypedText = 1;
  static TerminalEvent Plain(uint8_t c) { return {Kind::kKey, c, 0, 0, false, 0}; }
  static TerminalEvent Extended(uint8_t s) { return {Kind::kKey, 0, s, 0, false, 0}; }
  bool operator==(const TerminalEvent&) const = default;
};

struct CsiArgs;  // the parameters of one CSI sequence

class KeyDecoder {
 public:
  // How long an ESC waits for the rest of a sequence before it counts as
  // the Esc key by itself.
  static constexpr int kEscapeWaitMs = 50;

  // `charset`: what bytes of 0x80 and above are: UTF-8 (or 8-bit meta where
  // they are none), or the code page 437 characters themselves.
  explicit KeyDecoder(Charset charset = Charset::kUtf8) : charset_(charset) {}

  void Feed(uint8_t byte, long long now_ms, std::vector<TerminalEvent>& out);
  // Ends a sequence whose wait has run out by now: a lone ESC is Esc,
  // ESC O is Alt-O, anything longer is dropped.
  void Expire(long long now_ms, std::vector<TerminalEvent>& out);
  // When Expire has something to do, if ever.
  std::optional<long long> Deadline() const;

 private:
  enum class State : uint8_t { kGround, kEscape, kCsi, kLinuxF, kSs3, kUtf8, kString, kStringEscape };

  void Ground(uint8_t byte, std::vector<TerminalEvent>& out);
  void AfterEscape(uint8_t byte, std::vector<TerminalEvent>& out);
  // A DCS, OSC or other string has ended; `collected_` holds its start.
  void EndString(std::vector<TerminalEvent>& out);
  void InCsi(uint8_t byte, std::vector<TerminalEvent>& out);
  void DispatchCsi(uint8_t final_byte, std::vector<TerminalEvent>& out);
  void DispatchKitty(const CsiArgs& args, std::vector<TerminalEvent>& out);
  // The bytes of a broken UTF-8 sequence, each Alt and a key.
  void MetaBytes(std::vector<TerminalEvent>& out);

  Charset charset_;
  State state_ = State::kGround;
  long long last_byte_ms_ = 0;
  // The sequence so far: parameter and intermediate bytes of a CSI or SS3,
  // or the bytes of a UTF-8 character.
  std::string collected_;
  int utf8_left_ = 0;
  bool overlong_ = false;    // more parameter bytes than any key has: drop
  bool alt_prefix_ = false;  // the sequence came after ESC ESC: Alt held
};

}  // namespace ansireel

#include "terminal/key_decoder.h"

#include <array>
#include <string_view>

#include "pc/key_codes.h"
#include "system/cp437.h"
#include "terminal/key_table.h"

namespace ansireel {

// The parameters of a CSI sequence: "?" or another private marker, up to
// eight parameters of up to four colon-separated parts, intermediates.
// A missing number is kMissing.
struct CsiArgs {
  static constexpr int kMissing = -1;
  static constexpr size_t kParams = 8;
  static constexpr size_t kParts = 4;
  char marker = 0;
  std::array<std::array<int, kParts>, kParams> params{};
  size_t count = 0;
  std::string intermediates;

  int Arg(size_t i, size_t part = 0, int missing = 0) const {
    if (i >= count || params[i][part] == kMissing) return missing;
    return params[i][part];
  }
};

static CsiArgs ParseCsi(const std::string& bytes) {
  CsiArgs a;
  for (auto& p : a.params) p.fill(CsiArgs::kMissing);
  size_t i = 0;
  if (!bytes.empty() && bytes[0] >= '<' && bytes[0] <= '?') a.marker = bytes[i++];
  size_t param = 0;
  size_t part = 0;
  bool any = false;
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (param < CsiArgs::kParams && part < CsiArgs::kParts) {
        int& v = a.params[param][part];
        v = (v == CsiArgs::kMissing ? 0 : v) * 10 + (c - '0');
        if (v > 1000000) v = 1000000;
      }
    } else if (c == ';') {
      any = true;
      ++param;
      part = 0;
    } else if (c == ':') {
      ++part;
    } else if (c >= 0x20 && c <= 0x2F) {
      a.intermediates += c;
    }
  }
  a.count = any ? std::min(param + 1, CsiArgs::kParams) : 0;
  return a;
}

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr size_t kMaxSequenceBytes = 64;

// Kitty's codes for keys without a character.
constexpr int kKittyCapsLock = 57358;
constexpr int kKittyScrollLock = 57359;
constexpr int kKittyNumLock = 57360;
constexpr int kKittyKeypadFirst = 57399;  // KP_0
constexpr int kKittyKeypadEnter = 57414;
constexpr int kKittyLeftShift = 57441;
constexpr int kKittyRightMeta = 57452;
constexpr int kKittyRelease = 3;

// Alt with a typed key: the letters, digits, minus and equals have scan codes.
uint8_t AltScanOf(uint8_t c) {
  if (c >= '1' && c <= '9') return ScanAltDigit(c - '0');
  if (c == '0') return ScanAltDigit(0);
  if (c == '-') return kScanAltMinus;
  if (c == '=') return kScanAltEquals;
  return ScanAltLetter(static_cast<char>(c));
}

void EmitFunctionKey(KeyForm form, int code, int modifiers, std::vector<TerminalEvent>& out) {
  int implied = 0;
  const auto key = LookUpFunctionKey(form, code, &implied);
  if (!key) return;
  const uint8_t scan = ScanCodeOf(*key, modifiers | implied);
  if (scan != 0) out.push_back(TerminalEvent::Extended(scan));
}

// Alt and the key whose code, with the eighth bit set, is `byte`.
uint8_t MetaScanOf(uint32_t byte) { return byte >= 0x80 && byte <= 0xFF ? AltScanOf(byte & 0x7F) : 0; }

// A typed character; code 0 when it has no PC shape, kept only for the Alt
// key it may stand for.
void EmitTyped(uint8_t code, uint8_t alt_scan, std::vector<TerminalEvent>& out) {
  if (code == 0 && alt_scan == 0) return;
  TerminalEvent typed{TerminalEvent::Kind::kKey, code, 0, 0, false, TerminalEvent::kTypedText};
  typed.alt_scan = alt_scan;
  out.push_back(typed);
}

// A character typed as text. `meta_alias`: it may be the 8-bit meta of an
// Alt key; a kitty key event names the key itself ("ö" is ö), never so.
void EmitCodePoint(char32_t u, std::vector<TerminalEvent>& out, bool meta_alias = true) {
  EmitTyped(Cp437FromUnicode(u).value_or(0), meta_alias ? MetaScanOf(u) : 0, out);
}

void EmitMeta(uint8_t byte, std::vector<TerminalEvent>& out) {
  if (const uint8_t scan = MetaScanOf(byte)) out.push_back(TerminalEvent::Extended(scan));
}

}  // namespace

std::optional<long long> KeyDecoder::Deadline() const {
  if (state_ == State::kGround) return std::nullopt;
  return last_byte_ms_ + kEscapeWaitMs;
}

void KeyDecoder::Expire(long long now_ms, std::vector<TerminalEvent>& out) {
  if (state_ == State::kGround || now_ms < last_byte_ms_ + kEscapeWaitMs) return;
  // ESC P with nothing after it is Alt-P (Alt with Shift or Caps Lock), not
  // the start of a device control string.
  const bool alt_p = state_ == State::kString && collected_ == "P";
  if (alt_prefix_ && (state_ == State::kEscape || (state_ == State::kSs3 && collected_.empty()) || alt_p)) {
    out.push_back(TerminalEvent::Plain(kKeyEsc));
  }
  if (state_ == State::kEscape) out.push_back(TerminalEvent::Plain(kKeyEsc));
  if (state_ == State::kSs3 && collected_.empty()) out.push_back(TerminalEvent::Extended(kScanAltO));
  if (alt_p) out.push_back(TerminalEvent::Extended(kScanAltP));
  if (state_ == State::kUtf8) MetaBytes(out);
  state_ = State::kGround;
  collected_.clear();
}

void KeyDecoder::Feed(uint8_t byte, long long now_ms, std::vector<TerminalEvent>& out) {
  Expire(now_ms, out);
  last_byte_ms_ = now_ms;
  switch (state_) {
    case State::kGround: Ground(byte, out); break;
    case State::kEscape: AfterEscape(byte, out); break;
    case State::kCsi: InCsi(byte, out); break;
    case State::kLinuxF:
      state_ = State::kGround;
      EmitFunctionKey(KeyForm::kLinuxLetter, byte, alt_prefix_ ? kModAlt : 0, out);
      break;
    case State::kSs3:
      if ((byte >= '0' && byte <= '9') || byte == ';') {
        // ESC O 2 P: an old spelling of modified F1-F4.
        if (collected_.size() < kMaxSequenceBytes) collected_ += static_cast<char>(byte);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        const CsiArgs a = ParseCsi(collected_);
        state_ = State::kGround;
        collected_.clear();
        EmitFunctionKey(KeyForm::kSs3Letter, byte,
                        std::max(0, a.Arg(a.count == 0 ? 0 : a.count - 1, 0, 1) - 1) | (alt_prefix_ ? kModAlt : 0),
                        out);
      } else {
        // Not a sequence after all: Alt-O, then this byte afresh.
        const bool bare = collected_.empty();
        state_ = State::kGround;
        collected_.clear();
        if (bare && alt_prefix_) out.push_back(TerminalEvent::Plain(kKeyEsc));
        if (bare) out.push_back(TerminalEvent::Extended(kScanAltO));
        Ground(byte, out);
      }
      break;
    case State::kUtf8:
      if ((byte & 0xC0) != 0x80) {
        MetaBytes(out);
        state_ = State::kGround;
        Ground(byte, out);
        break;
      }
      collected_ += static_cast<char>(byte);
      if (--utf8_left_ == 0) {
        size_t i = 0;
        const char32_t u = DecodeUtf8(collected_, i);
        state_ = State::kGround;
        collected_.clear();
        EmitCodePoint(u, out);
      }
      break;
    case State::kString:
      // OSC, DCS and the like, up to BEL or ESC \; a DCS reply's start is
      // kept to be read.
      if (byte == 0x07) {
        EndString(out);
      } else if (byte == kEsc) {
        state_ = State::kStringEscape;
      } else if (!collected_.empty() && collected_.size() < kMaxSequenceBytes) {
        collected_ += static_cast<char>(byte);
      }
      break;
    case State::kStringEscape:
      if (byte == '\\') {
        EndString(out);
      } else {
        state_ = State::kString;
      }
      break;
  }
}

void KeyDecoder::Ground(uint8_t byte, std::vector<TerminalEvent>& out) {
  if (byte == kEsc) {
    state_ = State::kEscape;
    alt_prefix_ = false;
  } else if (byte == 0x00) {
    // Ctrl-Space and the like: no PC key.
  } else if (byte == 0x7F) {
    out.push_back(TerminalEvent::Plain(kKeyBackspace));
  } else if (byte < 0x80) {
    out.push_back(TerminalEvent::Plain(byte));
  } else if (charset_ == Charset::kCp437) {
    EmitTyped(byte, MetaScanOf(byte), out);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    state_ = State::kUtf8;
    utf8_left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    collected_.assign(1, static_cast<char>(byte));
  } else {
    // No UTF-8 character starts so: 8-bit meta.
    EmitMeta(byte, out);
  }
}

void KeyDecoder::EndString(std::vector<TerminalEvent>& out) {
  state_ = State::kGround;
  const std::string_view reply = collected_;
  // XTGETTCAP's reply for the RGB or Tc capability ("RGB", "Tc" in hex), or
  // DECRQSS's for SGR that gives back the 24-bit colour it was set to.
  const bool tcap =
      reply.starts_with("P1+r") && (reply.substr(4).starts_with("524742") || reply.substr(4).starts_with("5463"));
  const bool sgr = reply.starts_with("P1$r") && (reply.find("2:1:2:3") != std::string_view::npos ||
                                                 reply.find("2::1:2:3") != std::string_view::npos ||
                                                 reply.find("2;1;2;3") != std::string_view::npos);
  if (tcap || sgr) out.push_back({TerminalEvent::Kind::kTrueColour, 0, 0, 0, false, 0});
  // "colors" in hex, then "=" and the number, its digits in hex too: xterm
  // answers it with the colours it has, whatever TERM says.
  constexpr std::string_view kColorsReply = "P1+r636F6C6F7273=";
  if (const std::string_view hex = reply.substr(std::min(reply.size(), kColorsReply.size()));
      reply.starts_with(kColorsReply) && !hex.empty() && hex.size() % 2 == 0) {
    // Each digit is its ASCII code in two hex digits: '2' is "32".
    int count = 0;
    for (size_t i = 0; i < hex.size() && count >= 0; i += 2) {
      const bool digit = hex[i] == '3' && hex[i + 1] >= '0' && hex[i + 1] <= '9';
      count = digit && count <= (1 << 24) ? count * 10 + (hex[i + 1] - '0') : -1;
    }
    if (count > 0) out.push_back({TerminalEvent::Kind::kColourCount, 0, 0, 0, false, std::min(count, 1 << 24)});
  }
  collected_.clear();
}

void KeyDecoder::MetaBytes(std::vector<TerminalEvent>& out) {
  for (const char c : collected_) EmitMeta(static_cast<uint8_t>(c), out);
  collected_.clear();
}

void KeyDecoder::AfterEscape(uint8_t byte, std::vector<TerminalEvent>& out) {
  collected_.clear();
  overlong_ = false;
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
    state_ = State::kString;
    if (byte == 'P') collected_.push_back('P');
  } else if (byte == kEsc) {
    // ESC ESC: Alt and a key that is a sequence itself (rxvt's Alt-F1 is
    // ESC ESC [ 1 1 ~), or the Esc key and what follows; a third ESC makes
    // the first the Esc key for sure.
    if (alt_prefix_) out.push_back(TerminalEvent::Plain(kKeyEsc));
    alt_prefix_ = true;
  } else {
    // After ESC ESC, the first was the Esc key; this is Alt and the key.
    if (alt_prefix_) out.push_back(TerminalEvent::Plain(kKeyEsc));
    state_ = State::kGround;
    const uint8_t scan = AltScanOf(byte);
    if (scan != 0) out.push_back(TerminalEvent::Extended(scan));
  }
}

void KeyDecoder::InCsi(uint8_t byte, std::vector<TerminalEvent>& out) {
  if (byte == '[' && collected_.empty()) {
    state_ = State::kLinuxF;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (collected_.size() < kMaxSequenceBytes) {
      collected_ += static_cast<char>(byte);
    } else {
      overlong_ = true;
    }
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    if (!overlong_) DispatchCsi(byte, out);
    collected_.clear();
  } else {
    // A control byte inside a sequence breaks it: drop what was collected
    // and take the byte as it is.
    state_ = State::kGround;
    collected_.clear();
    Ground(byte, out);
  }
}

void KeyDecoder::DispatchCsi(uint8_t final_byte, std::vector<TerminalEvent>& out) {
  const CsiArgs a = ParseCsi(collected_);
  // After ESC ESC, a reply, a kitty event or a focus report is no key that
  // Alt could hold: the first ESC was the Esc key.
  const bool not_a_legacy_key =
      a.marker == '?' || final_byte == 'u' || (a.count == 0 && (final_byte == 'O' || final_byte == 'I'));
  if (alt_prefix_ && not_a_legacy_key) out.push_back(TerminalEvent::Plain(kKeyEsc));
  if (a.marker == '?') {
    if (final_byte == 'u') out.push_back({TerminalEvent::Kind::kKittyFlags, 0, 0, 0, false, a.Arg(0)});
    if (final_byte == 'c') out.push_back({TerminalEvent::Kind::kAttributes, 0, 0, 0, false, 0});
    if (final_byte == 'y' && a.intermediates == "$") {
      if (a.Arg(0) == 2026) {
        out.push_back({TerminalEvent::Kind::kSyncOutput, 0, 0, 0, false, a.Arg(1)});
      } else {
        TerminalEvent state{TerminalEvent::Kind::kModeState, 0, 0, 0, false, a.Arg(1)};
        state.mode = a.Arg(0);
        out.push_back(state);
      }
    }
    return;
  }
  if (a.marker != 0 || !a.intermediates.empty()) return;
  if (final_byte == 'u') return DispatchKitty(a, out);
  if (a.count == 0 && final_byte == 'O') {
    out.push_back({TerminalEvent::Kind::kFocusOut, 0, 0, 0, false, 0});
    return;
  }
  if (a.count == 0 && final_byte == 'I') return;  // focus in
  // Legacy keys, and kitty's spelling of the keys it keeps legacy: the
  // modifiers and the event type are the second parameter.
  if (a.Arg(1, 1, 1) == kKittyRelease) return;
  const int modifiers = std::max(0, a.Arg(1, 0, 1) - 1) | (alt_prefix_ ? kModAlt : 0);
  if (final_byte == '~') {
    EmitFunctionKey(KeyForm::kCsiNumber, a.Arg(0), modifiers, out);
  } else {
    EmitFunctionKey(KeyForm::kCsiLetter, final_byte, modifiers, out);
  }
}

// CSI code[:shifted[:base]] ; mods[:event] ; text u
void KeyDecoder::DispatchKitty(const CsiArgs& a, std::vector<TerminalEvent>& out) {
  const int code = a.Arg(0);
  const int mods_field = a.Arg(1, 0, 1);
  const int modifiers = std::max(0, mods_field - 1);
  const int event = a.Arg(1, 1, 1);
  out.push_back({TerminalEvent::Kind::kLocks, 0, 0, 0, false, modifiers & (64 | 128)});

  if (code >= kKittyLeftShift && code <= kKittyRightMeta) {
    static constexpr uint8_t kHeld[] = {kHeldLeftShift,  kHeldLeftCtrl,  kHeldLeftAlt,  0, 0, 0,
                                        kHeldRightShift, kHeldRightCtrl, kHeldRightAlt, 0, 0, 0};
    const uint8_t held = kHeld[code - kKittyLeftShift];
    if (held != 0) out.push_back({TerminalEvent::Kind::kHeldKey, 0, 0, held, event != kKittyRelease, 0});
    return;
  }
  if (event == kKittyRelease) return;
  if (code == kKittyScrollLock) {
    if (event == 1) out.push_back({TerminalEvent::Kind::kScrollLock, 0, 0, 0, false, 0});
    return;
  }
  if (code == kKittyCapsLock || code == kKittyNumLock) return;

  const bool alt = modifiers & kModAlt;
  const bool ctrl = modifiers & kModCtrl;
  const bool shift = modifiers & kModShift;
  // Keys that are characters: the base key's code is the unshifted one.
  if (code < 0x80 && code >= 0x20 && code != 0x7F) {
    const auto c = static_cast<uint8_t>(code);
    if (alt) {
      const uint8_t scan = AltScanOf(c);
      if (scan != 0) out.push_back(TerminalEvent::Extended(scan));
      return;
    }
    if (ctrl) {
      if (c >= 'a' && c <= 'z') out.push_back(TerminalEvent::Plain(static_cast<uint8_t>(c - 'a' + 1)));
      if (c >= '[' && c <= '_') out.push_back(TerminalEvent::Plain(static_cast<uint8_t>(c - '[' + 27)));
      return;
    }
  }
  switch (code) {
    case 9:
      if (shift) return out.push_back(TerminalEvent::Extended(kScanShiftTab));
      return out.push_back(TerminalEvent::Plain(kKeyTab));
    case 13:
    case kKittyKeypadEnter: return out.push_back(TerminalEvent::Plain(kKeyReturn));
    case 27: return out.push_back(TerminalEvent::Plain(kKeyEsc));
    case 8:
    case 127: return out.push_back(TerminalEvent::Plain(kKeyBackspace));
    default: break;
  }
  // The text the key types, as code points after the second ';'.
  if (a.count >= 3 && a.Arg(2, 0, 0) > 0) {
    for (size_t part = 0; part < CsiArgs::kParts; ++part) {
      const int u = a.Arg(2, part, 0);
      if (u > 0) EmitCodePoint(static_cast<char32_t>(u), out, false);
    }
    return;
  }
  if (code >= 0x20 && code != 0x7F && (code < kKittyCapsLock || code > 0xFFFF)) {
    EmitCodePoint(static_cast<char32_t>(code), out, false);
    return;
  }
  // The keypad without Num Lock: its keys act as the cursor keys.
  switch (code - kKittyKeypadFirst) {
    case 18: return EmitFunctionKey(KeyForm::kCsiLetter, 'D', modifiers, out);  // KP_LEFT
    case 19: return EmitFunctionKey(KeyForm::kCsiLetter, 'C', modifiers, out);  // KP_RIGHT
    case 20: return EmitFunctionKey(KeyForm::kCsiLetter, 'A', modifiers, out);  // KP_UP
    case 21: return EmitFunctionKey(KeyForm::kCsiLetter, 'B', modifiers, out);  // KP_DOWN
    case 22: return EmitFunctionKey(KeyForm::kCsiNumber, 5, modifiers, out);    // KP_PAGE_UP
    case 23: return EmitFunctionKey(KeyForm::kCsiNumber, 6, modifiers, out);    // KP_PAGE_DOWN
    case 24: return EmitFunctionKey(KeyForm::kCsiLetter, 'H', modifiers, out);  // KP_HOME
    case 25: return EmitFunctionKey(KeyForm::kCsiLetter, 'F', modifiers, out);  // KP_END
    case 26: return EmitFunctionKey(KeyForm::kCsiNumber, 2, modifiers, out);    // KP_INSERT
    case 27: return EmitFunctionKey(KeyForm::kCsiNumber, 3, modifiers, out);    // KP_DELETE
    default: break;
  }
  // Anything else (F13 and up, media keys, Super, ...) has no PC key.
}

}  // namespace ansireel

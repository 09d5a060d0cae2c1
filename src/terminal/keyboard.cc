/*
 * Turns decoded terminal events into what a PC program reads from its keyboard: a queue of bytes
 * and a shift-state byte. Apply sorts the events; a key goes through Key, which queues it, starts
 * the prefix, or hands it to AfterPrefix when a prefix is pending. Other events change the held
 * keys, the locks or the record of the terminal's replies. ReadShiftState joins the held keys and
 * locks with the bits a prefix command left for one read.
 */
#include "terminal/keyboard.h"

#include <string_view>

#include "pc/host.h"
#include "pc/key_codes.h"
#include "pc/pc_key.h"

namespace ansireel {

namespace {

constexpr std::string_view kShiftedDigits = "!@#$%^&*()";  // Shift-F1 ... Shift-F10

// 1 ... 9, 0 as 1 ... 10; 0 for other keys.
int FunctionNumberOfDigit(uint8_t c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c == '0') return 10;
  return 0;
}

}  // namespace

void Keyboard::Apply(const TerminalEvent& event) {
  using Kind = TerminalEvent::Kind;
  switch (event.kind) {
    case Kind::kKey: Key(event); break;
    // A press adds its bits and a release clears just those, so other keys stay held.
    case Kind::kHeldKey: held_ = static_cast<uint8_t>(event.pressed ? held_ | event.held : held_ & ~event.held); break;
    case Kind::kScrollLock: scroll_lock_ = !scroll_lock_; break;
    case Kind::kLocks: locks_ = static_cast<uint8_t>(event.value); break;
    case Kind::kFocusOut: held_ = 0; break;  // releases may be lost while away
    case Kind::kKittyFlags: kitty_supported_ = true; break;
    case Kind::kSyncOutput: sync_supported_ = event.value == 1 || event.value == 2; break;
    case Kind::kModeState:
      if (event.mode == kMetaSendsEscapeMode) meta_sends_escape_ = event.value;
      if (event.mode == kAltSendsEscapeMode) alt_sends_escape_ = event.value;
      break;
    case Kind::kAttributes: attributes_seen_ = true; break;
    case Kind::kTrueColour: true_colour_reply_ = true; break;
    case Kind::kColourCount: colour_count_reply_ = event.value; break;
  }
}

// The order of the tests matters: a character without a PC shape is dropped before the prefix is
// looked at, so a pending prefix goes on waiting for the next key.
void Keyboard::Key(const TerminalEvent& key) {
  // "á" with Alt known to be held is xterm's 8-bit meta for Alt-A.
  if (key.alt_scan != 0 && (held_ & (kHeldLeftAlt | kHeldRightAlt))) return Key(TerminalEvent::Extended(key.alt_scan));
  if (key.code == 0 && key.scan == 0) return;  // a character without a PC shape
  if (prefix_ != Prefix::kNone) return AfterPrefix(key);
  if (key.code == kPrefixKey && key.value != TerminalEvent::kTypedText) {
    prefix_ = Prefix::kPrefix;
    return;
  }
  Push(key);
}

void Keyboard::AfterPrefix(const TerminalEvent& key) {
  const Prefix prefix = prefix_;
  // Cleared first, so that whatever key follows ends the prefix; only 'a' sets a new one.
  prefix_ = Prefix::kNone;
  if (key.code == 0) return;  // extended keys have no meaning after the prefix
  const uint8_t c = key.code;
  if (prefix == Prefix::kPrefixAlt) {
    if (const int n = FunctionNumberOfDigit(c)) Push(TerminalEvent::Extended(ScanAltF(n)));
    return;
  }
  if (const int n = FunctionNumberOfDigit(c)) return Push(TerminalEvent::Extended(ScanF(n)));
  if (c == '-') return Push(TerminalEvent::Extended(kScanF11));
  if (c == '=') return Push(TerminalEvent::Extended(kScanF12));
  // '#' is at index 2 and gives Shift-F3.
  if (const size_t i = kShiftedDigits.find(static_cast<char>(c)); i != std::string_view::npos) {
    return Push(TerminalEvent::Extended(ScanShiftF(static_cast<int>(i) + 1)));
  }
  switch (c) {
    case 'a': prefix_ = Prefix::kPrefixAlt; break;
    case 'u': PushEditorKey(EditorKey::kUndo); break;
    case 'r': PushEditorKey(EditorKey::kRedo); break;
    case 'b': PushEditorKey(EditorKey::kBlock); break;
    case 'p': PushEditorKey(EditorKey::kPaste); break;
    case 'f': PushEditorKey(EditorKey::kFlood); break;
    case 't': PushEditorKey(EditorKey::kFonts); break;
    case 's': scroll_lock_ = !scroll_lock_; break;
    // Or-ed in, so the bits gather until ReadShiftState takes them.
    case 'c': one_read_ |= kShiftCtrl; break;
    case 'g': one_read_ |= kShiftCtrl | kShiftLeft; break;
    case kPrefixKey: Push(key); break;
    default: break;
  }
}

void Keyboard::Push(const TerminalEvent& key) {
  buffer_.push_back(Byte{key.code, false});
  if (key.code == 0) buffer_.push_back(Byte{key.scan, false});
}

void Keyboard::PushEditorKey(EditorKey key) {
  // The leading 0 has the shape of an extended key; the flag on the second byte tells it from a
  // scan code. PopByte drops the flag, so EditorKeyByteNext has to be asked before that byte is
  // popped.
  buffer_.push_back(Byte{0, false});
  buffer_.push_back(Byte{EditorKeyByte(key), true});
}

uint8_t Keyboard::PopByte() {
  const uint8_t byte = buffer_.front().value;
  buffer_.pop_front();
  return byte;
}

uint8_t Keyboard::ReadShiftState() {
  // Taken and cleared together: a second read sees only keys that are really held.
  uint8_t bits = one_read_;
  one_read_ = 0;
  if (held_ & kHeldLeftShift) bits |= kShiftLeft;
  if (held_ & kHeldRightShift) bits |= kShiftRight;
  if (held_ & (kHeldLeftCtrl | kHeldRightCtrl)) bits |= kShiftCtrl;
  if (held_ & (kHeldLeftAlt | kHeldRightAlt)) bits |= kShiftAlt;
  if (scroll_lock_) bits |= kShiftScrollLock;
  if (locks_ & 64) bits |= kShiftCapsLock;
  if (locks_ & 128) bits |= kShiftNumLock;
  return bits;
}

}  // namespace ansireel

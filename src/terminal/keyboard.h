// The PC keyboard as the terminal gives it: the key buffer, the shift-state
// byte, and the Ctrl-A prefix for the PC keys a terminal cannot send.
//
// After Ctrl-A, one key gives:
//   1 ... 9, 0        F1 ... F10
//   -  =              F11, F12
//   ! @ # $ % ^ & * ( )   Shift-F1 ... Shift-F10
//   a, then 1 ... 0   Alt-F1 ... Alt-F10
//   s                 Scroll Lock pressed (draw mode on or off)
//   c                 Ctrl held for one shift-state read
//   g                 left Shift and Ctrl held for one shift-state read
//   u  r              undo, redo
//   b  p  f           block, paste, flood fill
//   Ctrl-A            a plain Ctrl-A (code 1)
// Any other key is dropped, and the prefix with it.
#pragma once

#include <cstdint>
#include <deque>

#include "pc/pc_key.h"
#include "terminal/key_decoder.h"

namespace ansireel {

inline constexpr uint8_t kPrefixKey = 1;  // Ctrl-A

class Keyboard {
 public:
  void Apply(const TerminalEvent& event);

  bool KeyWaiting() const { return !buffer_.empty(); }
  // The next byte of the buffer (0 and a scan code for an extended key).
  // Only when KeyWaiting.
  uint8_t PopByte();
  // The next byte is the second of a key of the editor's own.
  bool EditorKeyByteNext() const { return !buffer_.empty() && buffer_.front().editor_key; }
  // The BIOS shift byte. A shift state given with the prefix lasts for this
  // one read.
  uint8_t ReadShiftState();

  // What the terminal said about itself.
  bool kitty_supported() const { return kitty_supported_; }
  bool sync_supported() const { return sync_supported_; }
  bool attributes_seen() const { return attributes_seen_; }
  // The terminal said it shows 24-bit colour.
  bool true_colour_reply() const { return true_colour_reply_; }
  // The colours the terminal said it has; 0 when it did not say.
  int colour_count_reply() const { return colour_count_reply_; }
  // The state the terminal reported for an Alt mode before it was set
  // (DECRQM: 1 set, 2 reset, 3 always set, 4 always reset, 0 unknown);
  // -1 while there is no answer.
  int meta_sends_escape() const { return meta_sends_escape_; }
  int alt_sends_escape() const { return alt_sends_escape_; }

 private:
  void Key(const TerminalEvent& key);
  void AfterPrefix(const TerminalEvent& key);
  void Push(const TerminalEvent& key);
  void PushEditorKey(EditorKey key);

  enum class Prefix : uint8_t { kNone, kPrefix, kPrefixAlt };
  struct Byte {
    uint8_t value;
    bool editor_key;  // the second byte of an editor key
  };
  std::deque<Byte> buffer_;
  Prefix prefix_ = Prefix::kNone;
  uint8_t held_ = 0;   // HeldKeyBits
  uint8_t locks_ = 0;  // Caps Lock and Num Lock as kitty reports them
  bool scroll_lock_ = false;
  uint8_t one_read_ = 0;  // ShiftBits for the next read only
  bool kitty_supported_ = false;
  bool sync_supported_ = false;
  bool attributes_seen_ = false;
  bool true_colour_reply_ = false;
  int colour_count_reply_ = 0;
  int meta_sends_escape_ = -1;
  int alt_sends_escape_ = -1;
};

}  // namespace ansireel

// The parts of a PC that differ between a real terminal and the scripted
// headless runner: keyboard, speaker, clock and the video adapter's mode.
#pragma once

#include <cstdint>

namespace ansireel {

// ReadShiftState bits, as the BIOS keeps them.
enum ShiftBits : uint8_t {
  kShiftRight = 1 << 0,
  kShiftLeft = 1 << 1,
  kShiftCtrl = 1 << 2,
  kShiftAlt = 1 << 3,
  kShiftScrollLock = 1 << 4,
  kShiftNumLock = 1 << 5,
  kShiftCapsLock = 1 << 6,
};

inline constexpr int kVideoModeColourText = 3;
inline constexpr int kVideoModeMonochrome = 7;

class Host {
 public:
  virtual ~Host() = default;

  // Keyboard. KeyWaiting consumes nothing; ReadKeyByte waits and gives an
  // ASCII code, or 0 and then the scan code on the next call. Both throw
  // InputEnded when the input has ended.
  virtual bool KeyWaiting() = 0;
  virtual uint8_t ReadKeyByte() = 0;
  virtual uint8_t ReadShiftState() = 0;
  // True when the byte ReadKeyByte gives next is the second byte of a key of
  // the editor's own (pc/pc_key.h). Hosts without such keys keep the
  // default.
  virtual bool EditorKeyByteNext() { return false; }

  // Speaker and clock.
  virtual void ToneOn(int frequency_hz) = 0;
  virtual void ToneOff() = 0;
  virtual void Pause(int milliseconds) = 0;
  // A pause that ends early when a key is waiting (at once if one is);
  // true when it did. The blinks of the cursors pause so, so that a key is
  // answered at once. A host that cannot tell pauses the whole time.
  virtual bool PauseUntilKey(int milliseconds) {
    Pause(milliseconds);
    return false;
  }

  virtual int QueryVideoMode() = 0;
};

}  // namespace ansireel

// The scripted PC: keys, held keys and dumps from a script, a virtual clock,
// and a speaker that writes a log instead of sounding.
//
// Time is virtual: Pause advances it at once, and a KeyWaiting that answers
// false advances it by 1 ms, so loops that only poll the keyboard still let
// time pass. When the editor asks for a key and the script has nothing left,
// the input has ended (InputEnded, status 3).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "headless/script.h"
#include "pc/display.h"
#include "pc/host.h"

namespace ansireel {

class HeadlessHost final : public Host {
 public:
  // `write_dump` stores one dump (path, the 4000 bytes of the page).
  using DumpWriter = std::function<void(const std::string& path, const std::string& bytes)>;

  HeadlessHost(Script script, DumpWriter write_dump);
  // The page that dumps read.
  void AttachDisplay(const Display& display) { display_ = &display; }

  bool KeyWaiting() override;
  uint8_t ReadKeyByte() override;
  uint8_t ReadShiftState() override;
  bool EditorKeyByteNext() override;
  void ToneOn(int frequency_hz) override;
  void ToneOff() override;
  void Pause(int milliseconds) override;
  // Up to the next key's time, if it comes within the pause.
  bool PauseUntilKey(int milliseconds) override;
  int QueryVideoMode() override { return video_mode_; }

  void set_video_mode(int mode) { video_mode_ = mode; }
  // Asked now and then while the editor waits for keys: a status other than
  // 0 (128 + a signal's number) ends the input as a hang-up does.
  void set_interruption(std::function<int()> interrupted) { interrupted_ = std::move(interrupted); }
  // The program has ended: dumps placed before the next unread key are
  // written now, showing the page as the program left it.
  void FinishDumps();
  long long now_ms() const { return now_ms_; }
  // "MS on HZ" / "MS off" lines, one per speaker change.
  const std::string& speaker_log() const { return speaker_log_; }

 private:
  // Applies the timeline items (held keys, dumps, the end) that are due,
  // in order, up to the next key. Dumps only at key queries.
  void ApplyDue(bool at_key_query);
  bool NextKeyDue() const;
  long long DueTime(const ScriptItem& item) const { return anchor_ms_ + item.delay_ms; }
  [[noreturn]] void Ended() const;
  void CheckInterruption();

  Script script_;
  const Display* display_ = nullptr;
  DumpWriter write_dump_;
  size_t next_ = 0;      // next timeline item
  size_t key_byte_ = 0;  // bytes of the current key already read
  long long now_ms_ = 0;
  long long anchor_ms_ = 0;  // when the previous key was read
  bool ended_ = false;
  uint8_t shift_ = 0;
  int video_mode_ = kVideoModeColourText;
  int tone_hz_ = 0;
  std::string speaker_log_;
  std::function<int()> interrupted_;
  unsigned polls_ = 0;
};

}  // namespace ansireel

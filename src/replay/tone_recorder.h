// The speaker and clock the music player sounds a replayed tune on: each
// change of tone is noted with its time on the replay's clock, and a pause
// only moves that clock on. There are no keys.
#pragma once

#include <vector>

#include "pc/host.h"

namespace ansireel {

// A change of the speaker: a tone at `frequency_hz` from `at_ms` on, or
// silence (frequency 0).
struct ToneEvent {
  long long at_ms = 0;
  int frequency_hz = 0;
  friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};

class ToneRecorder final : public Host {
 public:
  bool KeyWaiting() override { return false; }
  uint8_t ReadKeyByte() override { return 0; }
  uint8_t ReadShiftState() override { return 0; }
  void ToneOn(int frequency_hz) override;
  void ToneOff() override { ToneOn(0); }
  void Pause(int milliseconds) override {
    if (milliseconds > 0) now_ms_ += milliseconds;
  }
  int QueryVideoMode() override { return kVideoModeColourText; }

  long long now_ms() const { return now_ms_; }
  void set_now_ms(long long ms) { now_ms_ = ms; }
  // The changes noted so far, in time order.
  std::vector<ToneEvent>& events() { return events_; }
  const std::vector<ToneEvent>& events() const { return events_; }

 private:
  long long now_ms_ = 0;
  int frequency_hz_ = 0;
  std::vector<ToneEvent> events_;
};

}  // namespace ansireel

// The PC speaker as a square wave through SDL2 audio, loaded when the
// speaker is opened. Opened before the terminal is taken, so that audio
// library messages never reach the picture; without SDL2 or a sound device
// (or with sound turned off) it is silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace ansireel {

class Speaker {
 public:
  // `enabled` false: silent, SDL is not touched.
  explicit Speaker(bool enabled);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  bool sounding_device() const { return device_ != 0; }
  void ToneOn(int frequency_hz);
  void ToneOff();

  // The audio callback's state, shared with the audio thread.
  struct Wave {
    std::atomic<int> frequency_hz{0};
    // A tone switched off before the device got to play any of it: the
    // samples still owed, at tail_hz, so a 10 ms beep lasts 10 ms.
    std::atomic<int> tail_samples{0};
    std::atomic<int> tail_hz{0};
    // Which tone is on (counted up at each ToneOn), and the last one the
    // device played samples of.
    std::atomic<int> tone_number{0};
    std::atomic<int> played_tone{0};
    double phase = 0;  // audio thread only
    int sample_rate = 48000;
  };

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  uint32_t device_ = 0;
  bool sdl_started_ = false;
  Wave wave_;
  long long on_since_us_ = 0;
};

}  // namespace ansireel

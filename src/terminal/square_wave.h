// The speaker's square wave, shared by the program's thread, which turns
// tones on and off at the times they happen, and the audio thread, which
// fills the sound device's buffers from it.
//
// The device asks for samples on its own schedule: usually ahead of the
// tones, but on a busy machine its thread may wake late, after a tone was
// switched off. The wave then owes the device what the tone lasted and it
// has not played yet, so a 20 ms beep lasts 20 ms however late the device.
#pragma once

#include <atomic>
#include <cstdint>

namespace ansireel {

class SquareWave {
 public:
  // The most samples owed after a tone ends: a tone the device missed
  // entirely is played out, but never runs long after it ended.
  static constexpr int kMostOwedSamples = 1024;

  explicit SquareWave(int sample_rate = 48000) : sample_rate_(sample_rate) {}
  void set_sample_rate(int sample_rate) { sample_rate_ = sample_rate; }

  // Program's thread, with the monotonic time of the change.
  void ToneOn(int frequency_hz, long long now_us);
  void ToneOff(long long now_us);

  // Audio thread: the next `samples` samples of the wave.
  void Fill(int16_t* out, int samples);

 private:
  std::atomic<int> frequency_hz_{0};
  // Samples of the tone now on the device has taken.
  std::atomic<long long> tone_samples_{0};
  // A tone switched off before the device played all of it: what it owes,
  // at owed_hz_.
  std::atomic<int> owed_samples_{0};
  std::atomic<int> owed_hz_{0};
  long long on_since_us_ = 0;  // program's thread only
  double phase_ = 0;           // audio thread only
  int sample_rate_;
};

}  // namespace ansireel

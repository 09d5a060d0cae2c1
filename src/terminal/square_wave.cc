/*
 * Makes the speaker's samples and counts how much of a tone the device has taken. ToneOn and
 * ToneOff set the frequency on the program's thread, Fill reads it for each sample on the audio
 * thread, and atomics carry the numbers between them. ToneOff leaves what was not played for the
 * next Fill.
 */
#include "terminal/square_wave.h"

#include <algorithm>

namespace ansireel {

namespace {
constexpr int16_t kAmplitude = 6000;
}  // namespace

void SquareWave::ToneOn(int frequency_hz, long long now_us) {
  if (frequency_hz_.load() == 0) {
    on_since_us_ = now_us;
    tone_samples_.store(0);
  }
  frequency_hz_.store(std::max(frequency_hz, 0));
}

void SquareWave::ToneOff(long long now_us) {
  const int hz = frequency_hz_.exchange(0);
  if (hz == 0) return;
  // 20 ms at 48000 Hz is 960 samples; with 256 taken, 704 are owed.
  const long long lasted = (now_us - on_since_us_) * sample_rate_ / 1'000'000;
  const long long owed = lasted - tone_samples_.load();
  if (owed <= 0) return;
  // Stored before the count, so a Fill that sees the samples has their frequency.
  owed_hz_.store(hz);
  owed_samples_.store(static_cast<int>(std::min<long long>(owed, kMostOwedSamples)));
}

void SquareWave::Fill(int16_t* out, int samples) {
  int owed = owed_samples_.exchange(0);
  const int owed_hz = owed_hz_.load();
  int of_tone = 0;
  for (int i = 0; i < samples; ++i) {
    int hz = frequency_hz_.load(std::memory_order_relaxed);
    if (hz != 0) {
      ++of_tone;
    } else if (owed > 0) {
      hz = owed_hz;
      --owed;
    }
    if (hz <= 0) {
      out[i] = 0;
      continue;
    }
    phase_ += static_cast<double>(hz) / sample_rate_;
    // Phase carries over between buffers, so the wave goes on without a jump.
    if (phase_ >= 1.0) phase_ -= static_cast<int>(phase_);
    out[i] = phase_ < 0.5 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
  }
  tone_samples_.fetch_add(of_tone);
  // What did not fit in this buffer comes in the next.
  if (owed > 0) owed_samples_.fetch_add(owed);
}

}  // namespace ansireel

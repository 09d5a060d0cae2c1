/*
 * Makes samples one at a time from timed tone events; position, level and phase persist between
 * Fill calls, so the size of the pieces does not alter the sound.
 */
#include "render/square_wave_track.h"

#include <algorithm>

namespace ansireel {

void SquareWaveTrack::Fill(float* out, size_t count) {
  const float ramp_step = 1000.0f / static_cast<float>(sample_rate_);  // a millisecond from 0 to 1
  for (size_t i = 0; i < count; ++i, ++made_) {
    // At 48000 Hz a tone at 10 ms starts with sample 480; of several due together the last wins.
    while (next_ < tones_.size() && tones_[next_].at_ms * sample_rate_ / 1000 <= made_) {
      hz_ = std::max(0, tones_[next_++].frequency_hz);
      // Kept when the tone stops, so the fade-out still has a pitch.
      if (hz_ != 0) sounding_ = hz_;
    }
    level_ = hz_ != 0 ? std::min(1.0f, level_ + ramp_step) : std::max(0.0f, level_ - ramp_step);
    if (level_ == 0 || sounding_ == 0) {
      phase_ = 0;
      out[i] = 0;
      continue;
    }
    phase_ += static_cast<double>(sounding_) / sample_rate_;
    phase_ -= static_cast<long long>(phase_);
    out[i] = (phase_ < 0.5 ? kTrackAmplitude : -kTrackAmplitude) * level_;
  }
}

}  // namespace ansireel

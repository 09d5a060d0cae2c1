// The tunes of a replay as a sound track: the speaker's tones as the
// program's own square wave sounds them, with a ramp of a millisecond where
// the sound starts and stops (a wave cut off mid-swing clicks), the phase
// carried on from one note to the next. Made in pieces, as an encoder
// takes them.
#pragma once

#include <cstddef>
#include <vector>

#include "replay/tone_recorder.h"

namespace ansireel {

inline constexpr int kTrackSampleRate = 48000;
// The terminal speaker's loudness (6000 of 32767).
inline constexpr float kTrackAmplitude = 6000.0f / 32768.0f;

class SquareWaveTrack {
 public:
  explicit SquareWaveTrack(int sample_rate = kTrackSampleRate) : sample_rate_(sample_rate) {}

  // More of the speaker's changes, in time order, from 0 ms; they come
  // before the samples of their time are made.
  void Add(const std::vector<ToneEvent>& tones) { tones_.insert(tones_.end(), tones.begin(), tones.end()); }

  // The next `count` samples, mono, -1 to 1.
  void Fill(float* out, size_t count);
  long long samples_made() const { return made_; }

 private:
  std::vector<ToneEvent> tones_;
  int sample_rate_;
  long long made_ = 0;
  size_t next_ = 0;
  int hz_ = 0;        // the tone on now
  int sounding_ = 0;  // the wave heard, which rings out its ramp after the tone
  float level_ = 0;
  double phase_ = 0;
};

}  // namespace ansireel

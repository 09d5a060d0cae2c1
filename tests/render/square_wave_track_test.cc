// The tunes' sound track: the square wave at the tone's frequency, ramped
// in and out over a millisecond, silent between tones, the same however
// the samples are asked for.
#include "render/square_wave_track.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ansireel {
namespace {

std::vector<float> Track(const std::vector<ToneEvent>& tones, size_t samples, size_t piece) {
  SquareWaveTrack track;
  track.Add(tones);
  std::vector<float> out(samples);
  for (size_t at = 0; at < samples; at += piece) track.Fill(out.data() + at, std::min(piece, samples - at));
  return out;
}

TEST(SquareWaveTrack, TonesRampInAndOutAndKeepTheirFrequency) {
  // 500 Hz from 10 ms to 30 ms, then 1000 Hz from 40 ms to 50 ms.
  const std::vector<ToneEvent> tones = {{10, 500}, {30, 0}, {40, 1000}, {50, 0}};
  const std::vector<float> samples = Track(tones, 48 * 60, 4096);
  EXPECT_EQ(samples, Track(tones, 48 * 60, 7));
  for (size_t n = 0; n < samples.size(); ++n) ASSERT_LE(std::fabs(samples[n]), kTrackAmplitude) << n;
  // Silence before, between (after the ramp) and after.
  for (const size_t n : {0, 479, 30 * 48 + 48, 39 * 48, 50 * 48 + 48, 59 * 48}) EXPECT_EQ(samples[n], 0.0f) << n;
  // The ramp: a millisecond to the full level.
  EXPECT_LT(std::fabs(samples[480]), kTrackAmplitude / 10);
  EXPECT_NEAR(std::fabs(samples[480 + 24]), kTrackAmplitude / 2, kTrackAmplitude / 20);
  EXPECT_FLOAT_EQ(std::fabs(samples[480 + 60]), kTrackAmplitude);
  // 500 Hz: the sign turns every 48 samples.
  int turns = 0;
  for (size_t n = 11 * 48; n < 29 * 48; ++n) turns += (samples[n] > 0) != (samples[n + 1] > 0);
  EXPECT_EQ(turns, 18);
  turns = 0;
  for (size_t n = 41 * 48; n < 49 * 48; ++n) turns += (samples[n] > 0) != (samples[n + 1] > 0);
  EXPECT_EQ(turns, 16);
}

}  // namespace
}  // namespace ansireel

#include "terminal/square_wave.h"

#include <gtest/gtest.h>

#include <vector>

namespace ansireel {
namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 256;

// What the device took of a beep: how many samples sounded, and the
// frequency their sign changes give.
struct Heard {
  int samples = 0;
  double hz = 0;
};

// The device takes `before` buffers while the tone is on (it may be late
// and take none), then the tone goes off at `off_ms`, then it takes
// buffers until the wave is quiet.
Heard BeepWithDeviceTaking(int before, int off_ms, int frequency_hz = 2650) {
  SquareWave wave(kRate);
  std::vector<int16_t> all;
  std::vector<int16_t> buffer(kBuffer);
  wave.ToneOn(frequency_hz, 0);
  for (int i = 0; i < before; ++i) {
    wave.Fill(buffer.data(), kBuffer);
    all.insert(all.end(), buffer.begin(), buffer.end());
  }
  wave.ToneOff(off_ms * 1000LL);
  for (int i = 0; i < 40; ++i) {
    wave.Fill(buffer.data(), kBuffer);
    all.insert(all.end(), buffer.begin(), buffer.end());
  }
  Heard heard;
  int last = -1;
  int crossings = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == 0) continue;
    EXPECT_TRUE(last < 0 || last == static_cast<int>(i) - 1) << "a gap in the beep at sample " << i;
    if (last >= 0 && (all[i] > 0) != (all[last] > 0)) ++crossings;
    last = static_cast<int>(i);
    ++heard.samples;
  }
  if (heard.samples > 0) heard.hz = crossings / 2.0 / (heard.samples / static_cast<double>(kRate));
  return heard;
}

TEST(SquareWave, ABeepLastsItsTimeHoweverLateTheDeviceTakesIt) {
  struct Case {
    const char* what;
    int buffers_before_off;
    int off_ms;
    int samples;
  };
  const Case cases[] = {
      {"device ahead of the beep: it plays what it took", 4, 20, 4 * kBuffer},
      {"device took one buffer, then slept past the off", 1, 20, 960},
      {"device slept through the whole beep", 0, 20, 960},
      {"device missed a long tone: a bounded tail", 0, 1000, SquareWave::kMostOwedSamples},
  };
  for (const Case& c : cases) {
    const Heard heard = BeepWithDeviceTaking(c.buffers_before_off, c.off_ms);
    EXPECT_EQ(heard.samples, c.samples) << c.what;
    EXPECT_NEAR(heard.hz, 2650.0, 60.0) << c.what;
  }
}

}  // namespace
}  // namespace ansireel

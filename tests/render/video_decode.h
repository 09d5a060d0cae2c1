// Videos read back in the tests through FFmpeg's libraries: every frame in
// RGB (the stream's own colour matrix and range undone by swscale), and the
// sound as 48 kHz mono samples.
#pragma once

#include <string>
#include <vector>

#include "render/picture_decode.h"

namespace ansireel::testing {

struct DecodedVideo {
  bool ok = false;
  std::string error;
  std::vector<RgbPicture> frames;
  std::vector<long long> frame_ms;  // each frame's time
  std::vector<float> samples;       // mono, 48 kHz; empty without sound
  bool has_audio = false;
};
DecodedVideo DecodeVideo(const std::string& path);

// The largest difference of one colour channel between two pictures of the
// same size (-1 when the sizes differ), and the mean one.
struct PictureDifference {
  int largest = -1;
  double mean = 0;
};
PictureDifference Compare(const RgbPicture& a, const RgbPicture& b);

}  // namespace ansireel::testing

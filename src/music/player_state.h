// What the music player keeps from one tune to the next until it is reset.
#pragma once

#include <cstdint>

namespace ansireel {

struct MusicPlayerState {
  // Before the first reset the octave is 3; every other value is as a reset
  // leaves it.
  int16_t playerOctave = 3;
  double articulation = 7.0 / 8.0;
  double noteLength = 1.0 / 4.0;
  double beatTime = 500.0;  // milliseconds per quarter note
};

}  // namespace ansireel

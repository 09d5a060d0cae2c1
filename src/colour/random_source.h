// The pseudo-random numbers of the random fill: a linear congruential
// generator with a fixed start state, never seeded from the clock, so a run
// given the same keys at the same times draws the same numbers.
#pragma once

#include <cstdint>

namespace ansireel {

class RandomSource {
 public:
  // A uniform integer from 0 to n - 1 (n > 0).
  int Below(int n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(state_) * static_cast<uint64_t>(n)) >> 32);
  }
  uint32_t state() const { return state_; }

 private:
  uint32_t state_ = 0;
};

}  // namespace ansireel

// The progress line of a long render on standard error: shown only when
// that is a terminal, only once the work has taken a second, and then at
// most a few times a second, and wiped at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace ansireel {

class ProgressLine {
 public:
  // `total` may be 0 when the size is not known (a pipe).
  ProgressLine(std::string label, uint64_t total, bool enabled);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Update(uint64_t done);

 private:
  using Clock = std::chrono::steady_clock;
  std::string label_;
  uint64_t total_;
  bool enabled_;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
};

}  // namespace ansireel

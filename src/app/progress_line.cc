/*
 * Redraws one status line in place: each draw returns to the line's start and erases what a longer
 * text left behind, and the destructor erases the line only if one was drawn.
 */
#include "app/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace ansireel {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kUpdateEvery = std::chrono::milliseconds(200);

}  // namespace

ProgressLine::ProgressLine(std::string label, uint64_t total, bool enabled)
    : label_(std::move(label)), total_(total), enabled_(enabled && ::isatty(STDERR_FILENO)) {}

ProgressLine::~ProgressLine() {
  if (shown_) std::fputs("\r\x1B[K", stderr);
}

void ProgressLine::Update(uint64_t done) {
  if (!enabled_) return;
  const Clock::time_point now = Clock::now();
  // The first draw waits for the full second, as last_ starts equal to start_.
  if (now - start_ < kQuietStart || now - last_ < kUpdateEvery) return;
  last_ = now;
  shown_ = true;
  if (total_ > 0) {
    std::fprintf(stderr, "\rrendering %s: %d%%\x1B[K", label_.c_str(), static_cast<int>(done * 100 / total_));
  } else {
    std::fprintf(stderr, "\rrendering %s: %llu bytes\x1B[K", label_.c_str(), static_cast<unsigned long long>(done));
  }
  std::fflush(stderr);
}

}  // namespace ansireel

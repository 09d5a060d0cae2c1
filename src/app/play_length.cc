#include "app/play_length.h"

#include <algorithm>

#include "replay/replay_timeline.h"

namespace ansireel {
namespace {

// A replay at start costs about a millisecond for 10 KB; beyond this the
// total is the bytes' time alone.
constexpr uint64_t kLongestMeasured = 4 << 20;

}  // namespace

std::optional<PlayLength> PlayLength::Of(ReplaySource& source, bool music) {
  if (!source.CanRewind()) return std::nullopt;
  PlayLength length;
  if (!music) {
    // Tunes skipped take no time: the bytes are all there is, and no replay
    // is needed to count them.
    length.bytes_ = source.content_limit().value_or(0);
    return length;
  }
  if (source.content_limit().value_or(0) > kLongestMeasured) return std::nullopt;
  {
    ReplayTimeline timeline(source, TimelineOptions{kUnpaced, music, 0});
    // Unpaced, time passes only in tunes: each step plays up to the next
    // tune's end and stops there.
    long long now = 0;
    for (;;) {
      timeline.AdvanceTo(now);
      const std::optional<long long> next = timeline.NextDueMs();
      if (timeline.ended() || !next) break;
      if (*next > now) length.tune_ends_.emplace_back(timeline.bytes_played(), *next);
      now = std::max(now + 1, *next);
    }
    length.bytes_ = timeline.bytes_played();
    length.tunes_ms_ = timeline.end_ms();
  }
  if (!source.Rewind()) return std::nullopt;
  return length;
}

long long PlayLength::TotalMs(int baud) const {
  const long long bytes_ms =
      baud == kUnpaced ? 0 : static_cast<long long>(bytes_ * 10'000 / static_cast<uint64_t>(baud));
  return tunes_ms_ + bytes_ms;
}

long long PlayLength::TunesLeftMs(uint64_t bytes_played) const {
  // The last tune that began by then; the one playing is the caller's.
  long long before = 0;
  for (const auto& [at, end_ms] : tune_ends_) {
    if (at > bytes_played) break;
    before = end_ms;
  }
  return std::max(0LL, tunes_ms_ - before);
}

}  // namespace ansireel

#include "replay/replay_pace.h"

#include <algorithm>

namespace ansireel {
namespace {

constexpr long long kRateMs = 10LL * 1000 * 1000;  // ten bits a byte, ms, thousandths

// Where the count starts for byte `byte`: the end of the tunes before it.
struct Base {
  long long ms = 0;
  uint64_t bytes = 0;
};

long long ArrivalFrom(const Base& base, long long rate, uint64_t byte) {
  if (rate == 0 || byte < base.bytes) return base.ms;
  const long long count = static_cast<long long>(byte + 1 - base.bytes);
  return base.ms + (count * kRateMs + rate - 1) / rate;
}

// The base after every tune that ended before `byte` (all tunes for
// UINT64_MAX).
Base BaseBefore(const ReplayShape& shape, long long rate, uint64_t byte) {
  Base base;
  for (const TuneSpan& tune : shape.tunes) {
    if (tune.byte >= byte) break;
    const long long start = ArrivalFrom(base, rate, tune.byte);
    base.ms = std::max(base.ms, start + tune.duration_ms);
    base.bytes = tune.byte + 1;
  }
  return base;
}

}  // namespace

ReplayShape ScanShape(ReplaySource& source, bool music) {
  source.set_waiting_reads(true);
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = music});
  ReplayShape shape;
  // Byte by byte, as the web page's recording is made: a tune shows as the
  // end moving on while its byte is played.
  while (!timeline.ended()) {
    const long long start_ms = timeline.end_ms();
    const uint64_t before = timeline.bytes_played();
    timeline.AdvanceTo(start_ms, 1);
    const uint64_t byte = timeline.bytes_played() > before ? before : (before > 0 ? before - 1 : 0);
    timeline.TakeTones();
    if (timeline.end_ms() > start_ms) shape.tunes.push_back(TuneSpan{byte, timeline.end_ms() - start_ms});
  }
  shape.total_bytes = timeline.bytes_played();
  return shape;
}

void SetRate(TimelineOptions& options, long long rate) {
  options.baud = static_cast<int>(rate / 1000);
  options.baud_thousandths = static_cast<int>(rate % 1000);
}

long long ArrivalMs(const ReplayShape& shape, long long rate, uint64_t byte) {
  return ArrivalFrom(BaseBefore(shape, rate, byte), rate, byte);
}

uint64_t BytesBy(const ReplayShape& shape, long long rate, long long ms) {
  // Arrival times only grow with the byte.
  uint64_t low = 0, high = shape.total_bytes;
  while (low < high) {
    const uint64_t mid = low + (high - low) / 2;
    if (ArrivalMs(shape, rate, mid) <= ms) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low;
}

long long LengthMs(const ReplayShape& shape, long long rate) {
  const Base base = BaseBefore(shape, rate, UINT64_MAX);
  if (shape.total_bytes == 0) return base.ms;
  return std::max(base.ms, ArrivalFrom(base, rate, shape.total_bytes - 1));
}

PaceChoice PaceForLength(const ReplayShape& shape, long long length_ms) {
  // No bytes: no pace makes it longer, and a slow one would keep the
  // timeline waiting for a first byte for years.
  if (shape.total_bytes == 0) return PaceChoice{0, false};
  if (LengthMs(shape, 0) >= length_ms) return PaceChoice{0, LengthMs(shape, 0) > length_ms};
  // Slower paces last longer; a thousandth of a bit a second is the
  // slowest, a fraction of the fastest modem's thousand times over the
  // fastest there is.
  long long slow = 1, fast = 1000LL * 1000 * 1000 * 1000;
  if (LengthMs(shape, slow) <= length_ms) return PaceChoice{slow, false};
  // Nearly nothing between the tunes: only unpaced is short enough.
  if (LengthMs(shape, fast) > length_ms) return PaceChoice{0, false};
  while (fast - slow > 1) {
    const long long mid = slow + (fast - slow) / 2;
    if (LengthMs(shape, mid) <= length_ms) {
      fast = mid;
    } else {
      slow = mid;
    }
  }
  return PaceChoice{fast, false};
}

}  // namespace ansireel

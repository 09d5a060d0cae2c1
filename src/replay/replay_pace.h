// The length of a replay at any pace, worked out without replaying it
// again: what it depends on is only where its tunes are and how long they
// last, since the tunes keep their time whatever the modem's speed. From
// that, the pace that makes a replay last a chosen length, and the times
// at which its bytes arrive.
//
// A pace is a rate in thousandths of a bit per second (0: unpaced), and
// the rule is the timeline's: N bytes take ceil(N x 10,000,000 / rate) ms
// counted from the end of the tune before them.
#pragma once

#include <cstdint>
#include <vector>

#include "replay/replay_source.h"
#include "replay/replay_timeline.h"

namespace ansireel {

struct TuneSpan {
  uint64_t byte = 0;  // the byte that ended the tune (0-based)
  long long duration_ms = 0;
};

struct ReplayShape {
  uint64_t total_bytes = 0;
  std::vector<TuneSpan> tunes;  // in byte order
};

// One unpaced run of the replay (tunes played, unless `music` is false),
// which reads the source to its end.
ReplayShape ScanShape(ReplaySource& source, bool music);

// A rate in thousandths of a bit per second, for TimelineOptions.
inline long long RateOf(const TimelineOptions& options) {
  return options.baud * 1000LL + options.baud_thousandths;
}
void SetRate(TimelineOptions& options, long long rate);

// When byte `byte` (0-based) arrives; the first `byte` + 1 bytes are then
// drawn.
long long ArrivalMs(const ReplayShape& shape, long long rate, uint64_t byte);
// The bytes arrived by `ms`.
uint64_t BytesBy(const ReplayShape& shape, long long rate, long long ms);
// When the replay ends, its last tune over.
long long LengthMs(const ReplayShape& shape, long long rate);

struct PaceChoice {
  long long rate = 0;
  // The tunes alone last longer than asked: the fastest pace (unpaced).
  bool tunes_too_long = false;
};

// The slowest pace at which the replay lasts no more than `length_ms`.
PaceChoice PaceForLength(const ReplayShape& shape, long long length_ms);

}  // namespace ansireel

// A replay cut and paced for an animated output (GIF, web page, video):
// the pace that gives it a chosen length, the part of it between two marks,
// the last picture held, and the frames of it with their times.
//
// `--duration` paces the whole replay, with its held last picture, to a
// length; the tunes keep theirs, so only the drawing between them is faster
// or slower. The marks `--from` and `--to` are times of the replay at that
// pace, or byte offsets; what comes before `--from` is drawn, not shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "replay/replay_pace.h"
#include "replay/replay_timeline.h"

namespace ansireel {

// A time of the replay (ms) or, `at_byte`, the moment its first `value`
// bytes have arrived.
struct ReplayMark {
  bool at_byte = false;
  long long value = 0;
  friend bool operator==(const ReplayMark&, const ReplayMark&) = default;
};

struct ClipRequest {
  TimelineOptions timeline;  // the pace asked for (--baud) and the tunes
  std::optional<long long> duration_ms;
  long long hold_ms = 0;
  // The hold is a default, not asked for: it gives way to tunes that fit
  // the duration only without it.
  bool hold_yields = false;
  std::optional<ReplayMark> from;
  std::optional<ReplayMark> to;
};

struct ClipPlan {
  TimelineOptions timeline;  // at the pace chosen
  long long from_ms = 0;
  std::optional<long long> to_ms;
  long long hold_ms = 0;
  // --duration was too short for the tunes: they play at the fastest pace.
  bool tunes_too_long = false;
};

// Whether the plan needs the replay's shape (ScanShape) first.
bool NeedsShape(const ClipRequest& request);
// `shape` is needed when NeedsShape says so, and ignored otherwise.
ClipPlan PlanClip(const ClipRequest& request, const ReplayShape* shape);
// The one line that says the tunes are too long for the duration.
std::string TunesTooLongNotice(const ClipRequest& request, const ReplayShape& shape);

struct ClipFrame {
  long long index = 0;
  long long replay_ms = 0;  // the replay's time this frame shows
  bool last = false;        // the final picture, held
};

// The frames of a clip, `fps` a second from `from_ms`, until the first one
// at or past the end (or `to_ms`, which the last shows exactly).
class ClipFrames {
 public:
  ClipFrames(ReplayTimeline& timeline, const ClipPlan& plan, int fps)
      : timeline_(timeline), plan_(plan), fps_(fps) {}
  // The timeline advanced to the next frame's time; none after the last.
  std::optional<ClipFrame> Next();

 private:
  ReplayTimeline& timeline_;
  ClipPlan plan_;
  int fps_;
  long long index_ = 0;
  bool done_ = false;
};

// The speaker's changes of a clip, timed from `from_ms`, as the timeline
// gives them out frame by frame: a tone that sounds at `from_ms` starts the
// clip, the changes at or after `to_ms` are not heard, and one still on at
// the end stops there.
class ClipTones {
 public:
  ClipTones(long long from_ms, std::optional<long long> to_ms) : from_ms_(from_ms), to_ms_(to_ms) {}
  // The changes up to the clip's first frame, then those of each frame
  // after; gives the clip's.
  std::vector<ToneEvent> Take(const std::vector<ToneEvent>& tones);
  // The clip ends at `end_ms` of the replay.
  std::vector<ToneEvent> End(long long end_ms);

 private:
  long long from_ms_;
  std::optional<long long> to_ms_;
  bool first_ = true;
  int sounding_ = 0;
};

}  // namespace ansireel

/*
 * Turns a clip request into a plan, then walks the replay through it. PlanClip settles the hold,
 * then the pace, then the marks, as each depends on the one before. ClipFrames and ClipTones carry
 * state between calls, so frames and tones must be taken in order.
 */
#include "replay/replay_clip.h"

#include <algorithm>
#include <cstdio>

namespace ansireel {
namespace {

// The first 100 bytes have arrived when byte 99 has, hence the 1 taken off.
long long MarkMs(const ReplayMark& mark, const ReplayShape* shape, long long rate) {
  if (!mark.at_byte) return mark.value;
  if (mark.value <= 0) return 0;
  return ArrivalMs(*shape, rate, static_cast<uint64_t>(mark.value) - 1);
}

std::string Seconds(long long ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000);
  return text;
}

}  // namespace

bool NeedsShape(const ClipRequest& request) {
  return request.duration_ms || (request.from && request.from->at_byte) || (request.to && request.to->at_byte);
}

ClipPlan PlanClip(const ClipRequest& request, const ReplayShape* shape) {
  ClipPlan plan;
  plan.timeline = request.timeline;
  plan.hold_ms = request.hold_ms;
  if (request.duration_ms) {
    // At rate 0 only the tunes take time. With 10000 ms asked, a hold of 3000 and tunes of 8000,
    // the hold shrinks to 2000.
    if (request.hold_yields && LengthMs(*shape, 0) > *request.duration_ms - plan.hold_ms)
      plan.hold_ms = std::max(0LL, *request.duration_ms - LengthMs(*shape, 0));
    const PaceChoice pace = PaceForLength(*shape, std::max(0LL, *request.duration_ms - plan.hold_ms));
    SetRate(plan.timeline, pace.rate);
    plan.tunes_too_long = pace.tunes_too_long;
  }
  const long long rate = RateOf(plan.timeline);
  if (request.from) plan.from_ms = MarkMs(*request.from, shape, rate);
  // A `to` before `from` is raised to it, which leaves a clip of one frame.
  if (request.to) plan.to_ms = std::max(plan.from_ms, MarkMs(*request.to, shape, rate));
  return plan;
}

std::string TunesTooLongNotice(const ClipRequest& request, const ReplayShape& shape) {
  const long long hold_ms = request.hold_yields ? 0 : request.hold_ms;
  const long long room_ms = std::max(0LL, request.duration_ms.value_or(0) - hold_ms);
  return "ansireel: the tunes alone last " + Seconds(LengthMs(shape, 0)) + ", longer than the " + Seconds(room_ms) +
         " --duration leaves for the replay; it goes at the fastest pace";
}

std::optional<ClipFrame> ClipFrames::Next() {
  if (done_) return std::nullopt;
  // Counted from the index, so rounding never adds up: 30 fps gives 0, 33, 66, 100.
  ClipFrame frame{index_, plan_.from_ms + index_ * 1000 / fps_, false};
  ++index_;
  if (plan_.to_ms && frame.replay_ms >= *plan_.to_ms) {
    frame.replay_ms = *plan_.to_ms;
    frame.last = true;
  }
  timeline_.AdvanceTo(frame.replay_ms);
  // Asked after the advance, since playing bytes can move the end.
  if (timeline_.ended() && frame.replay_ms >= timeline_.end_ms()) frame.last = true;
  done_ = frame.last;
  return frame;
}

std::vector<ToneEvent> ClipTones::Take(const std::vector<ToneEvent>& tones) {
  std::vector<ToneEvent> clip;
  for (const ToneEvent& tone : tones) {
    if (to_ms_ && tone.at_ms >= *to_ms_) break;
    // Changes up to `from_ms` are left out but remembered in `sounding_`, for the tone the clip
    // opens with.
    if (tone.at_ms > from_ms_) clip.push_back(ToneEvent{tone.at_ms - from_ms_, tone.frequency_hz});
    sounding_ = tone.frequency_hz;
  }
  // What sounds at the first frame starts with it.
  if (first_ && clip.empty() && sounding_ != 0) clip.push_back(ToneEvent{0, sounding_});
  first_ = false;
  return clip;
}

// Frequency 0 is silence; clearing `sounding_` makes a second call give nothing.
std::vector<ToneEvent> ClipTones::End(long long end_ms) {
  if (sounding_ == 0) return {};
  sounding_ = 0;
  return {ToneEvent{std::max(0LL, end_ms - from_ms_), 0}};
}

}  // namespace ansireel

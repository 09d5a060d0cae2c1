// The pace worked out from a replay's shape against the timeline itself:
// lengths, arrival times and bytes drawn at any rate (fractional ones too),
// the pace for a length, and the parts of a clip.
#include "replay/replay_pace.h"

#include <gtest/gtest.h>

#include "replay/replay_clip.h"

namespace ansireel::testing {
namespace {

// Text, two tunes (one in the middle, one at the very end) and more text.
std::string Art() {
  std::string art = "\x1B[2J";
  for (int i = 0; i < 40; ++i) art += "\x1B[1;3" + std::to_string(i % 8) + "mcell " + std::to_string(i) + "\r\n";
  art += "\x1B[MFT200L16CEG\x0E";
  for (int i = 0; i < 30; ++i) art += "more " + std::to_string(i) + " ";
  return art + "\x1B[MNL32C";
}

ReplayShape ShapeOfArt() {
  auto source = ReplaySource::FromBytes("art", Art());
  return ScanShape(*source, true);
}

TEST(ReplayPace, TheShapeGivesTheTimelinesTimesAtAnyRate) {
  const ReplayShape shape = ShapeOfArt();
  ASSERT_EQ(shape.tunes.size(), 2u);
  EXPECT_EQ(shape.total_bytes, Art().size());
  for (const long long rate : {300'000LL, 2'400'000LL, 1'234'567LL, 57'600'001LL, 999LL, 0LL}) {
    SCOPED_TRACE(rate);
    TimelineOptions options{.baud = 0, .music = true};
    SetRate(options, rate);
    EXPECT_EQ(RateOf(options), rate);
    auto source = ReplaySource::FromBytes("art", Art());
    ReplayTimeline timeline(*source, options);
    const long long length = LengthMs(shape, rate);
    for (long long ms = 0; ms <= length + 10; ms += std::max(1LL, length / 97)) {
      timeline.AdvanceTo(ms);
      ASSERT_EQ(timeline.bytes_played(), BytesBy(shape, rate, ms)) << ms << " ms";
    }
    while (!timeline.ended()) timeline.AdvanceTo(timeline.NextDueMs().value_or(0) + 1);
    EXPECT_EQ(timeline.end_ms(), length);
    if (rate > 0) {
      EXPECT_GE(BytesBy(shape, rate, ArrivalMs(shape, rate, 99)), 100u);
      EXPECT_LT(BytesBy(shape, rate, ArrivalMs(shape, rate, 99) - 1), 100u);
    }
  }
}

TEST(ReplayPace, APaceForALengthIsTheSlowestThatFits) {
  const ReplayShape shape = ShapeOfArt();
  const long long tunes_ms = LengthMs(shape, 0);
  for (const long long length : {tunes_ms + 1, tunes_ms + 250, 5'000LL, 60'000LL, 3'600'000LL}) {
    SCOPED_TRACE(length);
    const PaceChoice pace = PaceForLength(shape, length);
    EXPECT_FALSE(pace.tunes_too_long);
    EXPECT_LE(LengthMs(shape, pace.rate), length);
    // Any slower pace is too slow (unpaced is the fastest).
    if (pace.rate > 1) {
      EXPECT_GT(LengthMs(shape, pace.rate - 1), length);
    }
  }
  const PaceChoice too_short = PaceForLength(shape, tunes_ms - 1);
  EXPECT_TRUE(too_short.tunes_too_long);
  EXPECT_EQ(too_short.rate, 0);
  EXPECT_FALSE(PaceForLength(shape, tunes_ms).tunes_too_long);
}

// An empty file has nothing to pace: unpaced, its frames end at once.
TEST(ReplayPace, AnEmptyReplayIsUnpacedAndEnds) {
  auto empty = ReplaySource::FromBytes("empty", "");
  const ReplayShape shape = ScanShape(*empty, true);
  EXPECT_EQ(PaceForLength(shape, 5'000).rate, 0);
  const ClipRequest request{.timeline = TimelineOptions{.baud = 9600}, .duration_ms = 5'000, .hold_ms = 1000};
  const ClipPlan plan = PlanClip(request, &shape);
  auto source = ReplaySource::FromBytes("empty", "");
  ReplayTimeline timeline(*source, plan.timeline);
  ClipFrames frames(timeline, plan, 10);
  int count = 0;
  while (frames.Next() && count < 100) ++count;
  EXPECT_LT(count, 100);
}

TEST(ReplayClip, PlansMarksAndFrames) {
  const ReplayShape shape = ShapeOfArt();
  ClipRequest request{.timeline = TimelineOptions{.baud = 9600}, .hold_ms = 1000};
  EXPECT_FALSE(NeedsShape(request));
  request.from = ReplayMark{false, 100};
  request.to = ReplayMark{true, 300};
  EXPECT_TRUE(NeedsShape(request));
  ClipPlan plan = PlanClip(request, &shape);
  EXPECT_EQ(plan.from_ms, 100);
  EXPECT_EQ(plan.to_ms, ArrivalMs(shape, 9'600'000, 299));
  request.duration_ms = 20'000;
  plan = PlanClip(request, &shape);
  EXPECT_LE(LengthMs(shape, RateOf(plan.timeline)), 19'000);
  EXPECT_GE(LengthMs(shape, RateOf(plan.timeline)), 18'990);

  // A hold not asked for gives way to tunes that fit the duration without
  // it; one asked for stays, and the tunes then play at the fastest pace.
  const long long tunes_ms = LengthMs(shape, 0);
  request = ClipRequest{.timeline = TimelineOptions{.baud = 9600}, .duration_ms = tunes_ms + 400, .hold_ms = 1000};
  plan = PlanClip(request, &shape);
  EXPECT_TRUE(plan.tunes_too_long);
  EXPECT_EQ(plan.hold_ms, 1000);
  request.hold_yields = true;
  plan = PlanClip(request, &shape);
  EXPECT_FALSE(plan.tunes_too_long);
  EXPECT_EQ(plan.hold_ms, 400);
  EXPECT_EQ(LengthMs(shape, RateOf(plan.timeline)) + plan.hold_ms, tunes_ms + 400);
  request.duration_ms = tunes_ms - 1;
  plan = PlanClip(request, &shape);
  EXPECT_TRUE(plan.tunes_too_long);
  EXPECT_EQ(plan.hold_ms, 0);

  // Frames from 500 ms at 10 a second, the last exactly at --to.
  request = ClipRequest{.timeline = TimelineOptions{.baud = 9600}, .from = ReplayMark{false, 500},
                        .to = ReplayMark{false, 820}};
  plan = PlanClip(request, nullptr);
  auto source = ReplaySource::FromBytes("art", Art());
  ReplayTimeline timeline(*source, plan.timeline);
  ClipFrames frames(timeline, plan, 10);
  std::vector<long long> times;
  while (const auto frame = frames.Next()) {
    times.push_back(frame->replay_ms);
    EXPECT_EQ(frame->last, frame->replay_ms == 820);
  }
  EXPECT_EQ(times, (std::vector<long long>{500, 600, 700, 800, 820}));
}

TEST(ReplayClip, TheClipsTonesStartAndStopWithIt) {
  const std::vector<ToneEvent> tones = {{100, 440}, {300, 0}, {400, 880}, {700, 0}, {900, 220}, {950, 0}};
  struct Case {
    long long from_ms;
    std::optional<long long> to_ms;
    long long end_ms;
    std::vector<ToneEvent> heard;
  };
  const Case cases[] = {
      {0, std::nullopt, 1000, tones},
      {200, std::nullopt, 1000, {{0, 440}, {100, 0}, {200, 880}, {500, 0}, {700, 220}, {750, 0}}},
      {500, 800, 800, {{0, 880}, {200, 0}}},
      {450, 600, 600, {{0, 880}, {150, 0}}},
      {710, 850, 850, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from_ms);
    ClipTones clip(c.from_ms, c.to_ms);
    std::vector<ToneEvent> heard;
    // As the frames give them out: first those up to the clip's start.
    std::vector<ToneEvent> first, rest;
    for (const ToneEvent& tone : tones) (tone.at_ms <= c.from_ms ? first : rest).push_back(tone);
    for (const auto& batch : {clip.Take(first), clip.Take(rest), clip.End(c.end_ms)})
      heard.insert(heard.end(), batch.begin(), batch.end());
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
}  // namespace ansireel::testing

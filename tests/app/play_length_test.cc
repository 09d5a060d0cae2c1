// A file's length before it plays: the tunes' time from a replay, the
// bytes' from the speed.
#include "app/play_length.h"

#include <gtest/gtest.h>

#include "replay/replay_timeline.h"

namespace ansireel {
namespace {

TEST(PlayLength, TunesAndBytesAddUp) {
  // Two tunes of one whole note each at tempo 120 (two seconds each).
  const std::string art =
      "before\x1B[MT120L1C\x0E"
      "between\x1B[MT120L1D\x0E"
      "after";
  const auto source = ReplaySource::FromBytes("tunes.ans", art);
  const std::optional<PlayLength> length = PlayLength::Of(*source, /*music=*/true);
  ASSERT_TRUE(length);
  const long long tunes = length->TotalMs(kUnpaced);
  EXPECT_NEAR(tunes, 4000, 100);
  EXPECT_EQ(length->TotalMs(2400), tunes + static_cast<long long>(art.size()) * 10'000 / 2400);
  EXPECT_EQ(length->TunesLeftMs(0), tunes);
  EXPECT_EQ(length->TunesLeftMs(art.find("between")), tunes / 2);
  EXPECT_EQ(length->TunesLeftMs(art.size()), 0);
  // The source is back at its start for the play itself.
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, false, 0});
  timeline.AdvanceTo(0);
  EXPECT_EQ(timeline.bytes_played(), art.size());
}

TEST(PlayLength, WithoutMusicTheBytesAlone) {
  const std::string art =
      "ab\x1B[MT120L1C\x0E"
      "cd";
  const auto source = ReplaySource::FromBytes("tunes.ans", art);
  const std::optional<PlayLength> length = PlayLength::Of(*source, /*music=*/false);
  ASSERT_TRUE(length);
  EXPECT_EQ(length->TotalMs(kUnpaced), 0);
  EXPECT_EQ(length->TotalMs(300), static_cast<long long>(art.size()) * 10'000 / 300);
}

}  // namespace
}  // namespace ansireel

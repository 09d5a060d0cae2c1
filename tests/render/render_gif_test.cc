// The GIF of a replay, read back with giflib and its frames composited.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/render_options.h"
#include "pc/display.h"
#include "render/psf_file.h"
#include "render/gif_encoder.h"
#include "render/render_support.h"
#include "replay/replay_timeline.h"
#include "support/sauce_fixture.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// 37 bytes: 13 of blinking text, a 14-byte tune of three eighth notes
// (3 x 249 ms at tempo 120) that ends at byte 26, and 10 more. At 2400 bps
// (10,000 / 2400 ms a byte) the tune starts when byte 26 has come, at
// ceil(27 x 10000 / 2400) = 113 ms, ends at 860 ms, and the last 10 bytes
// take ceil(10 x 10000 / 2400) = 42 ms more: 902 ms in all.
const std::string kArt = "\x1B[2J\x1B[5mHello\x1B[MFT120L8CDE\x0E\x1B[0m world";
constexpr long long kDurationMs = 902;

TEST(RenderGif, FramesSampleTheReplayAndEndOnThePicture) {
  TempDir dir;
  testing::SauceFields sauce;
  sauce.title = "Gif Test";
  sauce.author = "Tester";
  dir.Write("art.ans", kArt + "\x1A" + SauceBlock(sauce));
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --baud 2400 --fps 10").status, 0);
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.png") + " --canvas screen").status, 0);
  const DecodedGif gif = DecodeGif(dir.Read("art.gif").value_or(""));
  const DecodedPng png = DecodePng(dir.Read("art.png").value_or(""));
  ASSERT_TRUE(gif.ok && png.ok);
  EXPECT_EQ(gif.width, 640);
  EXPECT_EQ(gif.height, 400);
  EXPECT_TRUE(gif.loops);
  EXPECT_EQ(gif.comment, "Gif Test by Tester");

  // A sample every 100 ms from 0 until one at or past the end, the last
  // held 5 s; samples that change nothing lengthen the frame before.
  const int samples = static_cast<int>((kDurationMs * 10 + 999) / 1000) + 1;
  int total_cs = 0;
  for (int delay : gif.delays_cs) total_cs += delay;
  EXPECT_EQ(total_cs, 10 * (samples - 1) + 500);
  EXPECT_LT(gif.screens.size(), static_cast<size_t>(samples));
  EXPECT_EQ(ToRgb(gif.screens.back(), gif.palette), ToRgb(png.image, png.palette));
  // The screen shown at sample `n`.
  auto sample = [&](int n) -> const IndexedImage& {
    int at = 0;
    for (size_t frame = 0; frame < gif.screens.size(); ++frame) {
      at += gif.delays_cs[frame];
      if (at > 10 * n) return gif.screens[frame];
    }
    return gif.screens.back();
  };

  // "Hello" blinks: shown at 0-266 ms and 534-800 ms, hidden in between
  // (the frame at 300 ms). H's top-left dots are set in row 4 of its cell.
  auto dot_on = [&](int n) {
    const IndexedImage& screen = sample(n);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        if (screen.At(x, y) != 0) return true;
    return false;
  };
  EXPECT_TRUE(dot_on(1));
  EXPECT_FALSE(dot_on(3));
  EXPECT_TRUE(dot_on(6));
  // " world" has not come before the tune is over.
  EXPECT_EQ(ToRgb(sample(7), gif.palette), ToRgb(sample(1), gif.palette));
  EXPECT_NE(ToRgb(sample(9), gif.palette), ToRgb(sample(7), gif.palette));
}

TEST(RenderGif, ScaleAndNinePixelCellsSizeTheFrames) {
  TempDir dir;
  dir.Write("art.ans", "\x1B[2Jsmall");
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --scale 2 --9px --baud 0").status, 0);
  const DecodedGif gif = DecodeGif(dir.Read("art.gif").value_or(""));
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, 2 * 720);
  EXPECT_EQ(gif.height, 2 * 400);
  EXPECT_EQ(gif.screens.size(), 1u);  // unpaced: the picture at once
  EXPECT_TRUE(gif.comment.empty());
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// Every frame is the replay's page at its moment, painted as the PNG of
// the screen paints it, blink in its phase: a file that writes in colours,
// scrolls and clears, sampled at 20 frames a second.
TEST(RenderGif, EachSampleIsTheReplaysPageAtItsTime) {
  TempDir dir;
  std::string art = "\x1B[2J";
  for (int line = 0; line < 30; ++line) art += "\x1B[1;3" + std::to_string(line % 8) + "mline " + std::to_string(line) + "\r\n";
  art += "\x1B[5;44mblink\x1B[0m\x1B[2J\x1B[10;10Hafter the clear";
  dir.Write("art.ans", art);
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --baud 9600 --fps 20").status, 0);
  const DecodedGif gif = DecodeGif(dir.Read("art.gif").value_or(""));
  ASSERT_TRUE(gif.ok);
  const auto font = LoadPsfFile(kDefaultFontPath);
  ASSERT_TRUE(std::holds_alternative<PsfFont>(font));
  const auto source = ReplaySource::FromBytes("art.ans", art);
  ReplayTimeline timeline(*source, TimelineOptions{.baud = 9600, .music = true});
  size_t frame = 0;
  int frame_end_cs = gif.delays_cs[0];
  for (int n = 0;; ++n) {
    const long long now_ms = n * 50LL;
    timeline.AdvanceTo(now_ms);
    const bool last = timeline.ended() && now_ms >= timeline.end_ms();
    while (frame + 1 < gif.screens.size() && frame_end_cs <= n * 5) frame_end_cs += gif.delays_cs[++frame];
    RasterStyle style;
    style.blink_visible = last || BlinkVisibleAt(now_ms);
    const IndexedImage expected = Rasterise(CellGrid::FromScreen(timeline.display().screen), std::get<PsfFont>(font), style);
    ASSERT_EQ(ToRgb(gif.screens[frame], gif.palette), ToRgb(expected, VgaPicturePalette())) << "at " << now_ms << " ms";
    if (last) break;
  }
  EXPECT_EQ(frame + 1, gif.screens.size());
}

// A long pause is one frame, not one a sample: the file stays the size of
// what it shows (once 22,500 empty frames for these 15 minutes).
TEST(RenderGif, APauseIsOneFrame) {
  TempDir dir;
  dir.Write("pause.ans", "\x1B[2Jbefore\x1B[MT32L1" + std::string(120, 'P') + "\x0E" + "after");
  ASSERT_EQ(Render(dir.File("pause.ans") + " -o " + dir.File("pause.gif")).status, 0);
  const std::string bytes = dir.Read("pause.gif").value_or("");
  EXPECT_LT(bytes.size(), 8000u);
  const DecodedGif gif = DecodeGif(bytes);
  ASSERT_TRUE(gif.ok);
  EXPECT_LT(gif.screens.size(), 30u);
  int longest = 0;
  for (int delay : gif.delays_cs) longest = std::max(longest, delay);
  EXPECT_GE(longest, 15 * 60 * 100 - kGifMostDelayCs);
}

// A replay its tunes make last past an hour is refused for a GIF or a
// page, in one line that names its length and the way out; no file is left.
TEST(RenderGif, AReplayOfHoursIsRefused) {
  TempDir dir;
  std::string slow;
  for (int i = 0; i < 60; ++i) slow += "\x1B[MT32L1" + std::string(60, 'C') + "\x0E";
  dir.Write("slow.ans", slow);  // 60 tunes of 60 whole notes at tempo 32: 7.5 hours, to the tick
  for (const char* kind : {"gif", "html"}) {
    SCOPED_TRACE(kind);
    const RenderRun run = Render(dir.File("slow.ans") + " -o " + dir.File(std::string("slow.") + kind));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.report, "ansireel: " + dir.File("slow.ans") +
                              " plays for 7:29:59 at 14400 bps, longer than the hour a GIF or page holds: choose a "
                              "part of it with --duration or --to");
    EXPECT_FALSE(dir.Exists(std::string("slow.") + kind));
  }
  // A PNG has no length.
  EXPECT_EQ(Render(dir.File("slow.ans") + " -o " + dir.File("slow.png")).status, 0);
}

}  // namespace
}  // namespace ansireel::testing

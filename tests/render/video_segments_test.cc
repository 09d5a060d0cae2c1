// A video longer than a stretch between key frames is encoded in segments
// side by side: the file is the same whatever their number, its key frames
// fall by time, and its frames across the joins are the replay's pictures.
#include <gtest/gtest.h>

#include <sstream>

#include "render/psf_font.h"
#include "render/render_support.h"
#include "render/video_decode.h"
#include "render/video_render.h"
#include "replay/replay_timeline.h"
#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

constexpr int kBaud = 2400;

// A line, a still of 15 s (two whole notes at tempo 32), one more cell,
// another still of 15 s, then lines: three segments, the second of one
// frame, which the next key frame must not follow at once.
std::string LongArt() {
  std::string art = "\x1B[2J\x1B[1;33;44m Segments \x1B[0m\r\n";
  art += "\x1B[MFT32L1CC\x0E";
  art += "\x1B[1;31mX";
  art += "\x1B[MFT32L1DD\x0E\r\n";
  for (int row = 0; row < 6; ++row) art += "\x1B[" + std::to_string(32 + row % 6) + "m\xDB\xB1 row " + std::to_string(row) + "\r\n";
  return art + "\x1B[0m";
}

std::string BytesShownAt(const std::string& art, long long ms) {
  auto source = ReplaySource::FromBytes("art", art);
  ReplayTimeline timeline(*source, TimelineOptions{.baud = kBaud});
  timeline.AdvanceTo(ms);
  return art.substr(0, timeline.bytes_played());
}

// The key frames' times in seconds, as ffprobe reads the packets, and
// their places among the packets.
std::vector<double> KeyTimes(const std::string& path, std::vector<size_t>* places) {
  const Ran ran = Shell("ffprobe -v error -select_streams v -show_entries packet=pts_time,flags -of csv=p=0 '" +
                        path + "'");
  std::vector<double> keys;
  std::istringstream lines(ran.out);
  size_t place = 0;
  for (std::string line; std::getline(lines, line); ++place) {
    const size_t comma = line.find(',');
    if (comma != std::string::npos && line.find('K', comma) != std::string::npos) {
      keys.push_back(std::stod(line.substr(0, comma)));
      places->push_back(place);
    }
  }
  return keys;
}

TEST(VideoSegments, TheFileIsTheSameHoweverManySegmentsAreEncodedAtOnce) {
  PsfFont font;
  font.glyphs.resize(256 * 16);
  for (size_t i = 0; i < font.glyphs.size(); ++i) font.glyphs[i] = static_cast<uint8_t>((i / 16) ^ (i % 16) * 37);
  for (const VideoContainer container : {VideoContainer::kMp4, VideoContainer::kWebm}) {
    SCOPED_TRACE(container == VideoContainer::kMp4 ? "mp4" : "webm");
    std::string first;
    for (const int workers : {1, 2, 5}) {
      SCOPED_TRACE(workers);
      auto source = ReplaySource::FromBytes("art", LongArt());
      VideoRenderSettings settings;
      settings.container = container;
      settings.plan.timeline.baud = kBaud;
      settings.plan.hold_ms = 1000;
      settings.segment_workers = workers;
      MemoryFile memory;
      const VideoRender render = RenderVideo(*source, font, VgaPicturePalette(), settings, memory);
      ASSERT_TRUE(render.ok) << render.problem;
      if (first.empty()) first = memory.bytes;
      EXPECT_TRUE(memory.bytes == first);
    }
  }
}

TEST(VideoSegments, KeyFramesByTimeAndTheFramesAcrossTheJoins) {
  if (!FindProgram("ffprobe")) GTEST_SKIP() << "ffprobe is not installed (make deps installs ffmpeg)";
  TempDir dir;
  dir.Write("art.ans", LongArt());
  for (const char* output : {"art.mp4", "art.webm"}) {
    SCOPED_TRACE(output);
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File(output) + " --baud 2400 --lossless --scale 1").status, 0);
    // The first frame; the X after the first still; not the first line
    // after the second still, whose segment would be the X alone, but the
    // frame after it.
    std::vector<size_t> places;
    const std::vector<double> keys = KeyTimes(dir.File(output), &places);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(places[2], places[1] + 2);
    EXPECT_NEAR(keys[0], 0, 0.1);
    EXPECT_GT(keys[1], 14);
    EXPECT_LT(keys[1], 16);
    EXPECT_GT(keys[2], keys[1] + 14);
    const DecodedVideo video = DecodeVideo(dir.File(output));
    ASSERT_TRUE(video.ok) << video.error;
    // Each join and the frames beside it are the replay's pictures.
    for (size_t i = 1; i < video.frames.size(); ++i) {
      const long long ms = video.frame_ms[i] - video.frame_ms.front();
      if (std::abs(static_cast<double>(ms) - keys[1] * 1000) > 200 &&
          std::abs(static_cast<double>(ms) - keys[2] * 1000) > 200 && i + 1 != video.frames.size())
        continue;
      SCOPED_TRACE(ms);
      // The picture of the replay at the frame's time of the 30 a second.
      const long long frame = (ms * 30 + 500) / 1000;
      dir.Write("part.ans", BytesShownAt(LongArt(), frame * 1000 / 30));
      ASSERT_EQ(Render(dir.File("part.ans") + " -o " + dir.File("part.png") + " --canvas screen").status, 0);
      const RgbPicture expected = DecodePngRgb(dir.Read("part.png").value_or("")).value_or(RgbPicture{});
      const PictureDifference difference = Compare(video.frames[i], expected);
      ASSERT_GE(difference.largest, 0) << "sizes differ";
      EXPECT_LE(difference.largest, 3);
    }
  }
}

}  // namespace
}  // namespace ansireel::testing

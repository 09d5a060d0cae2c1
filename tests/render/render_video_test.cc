// Videos of a replay, read back by ffprobe (streams, sizes, frames, lengths,
// metadata) and decoded through FFmpeg's libraries: frames against the PNG
// of the replay at their times, the sound against `play --speaker-log`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "app/render_command.h"
#include "render/psf_font.h"
#include "render/render_support.h"
#include "render/video_decode.h"
#include "render/video_render.h"
#include "replay/replay_timeline.h"
#include "support/sauce_fixture.h"
#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

constexpr int kBaud = 2400;
constexpr double kPi = 3.14159265358979323846;

// Coloured text without blink, a tune of three eighth notes (3 x 249 ms
// at tempo 120) after its first line, then more lines: about 2 s at 2400
// bps with the tune.
std::string Art() {
  std::string art = "\x1B[2J\x1B[1;33;44m Video \x1B[0m\r\n";
  art += "\x1B[MFT120L8CDE\x0E";
  for (int row = 0; row < 8; ++row)
    art += "\x1B[" + std::to_string(31 + row % 7) + "m\xDB\xB2\xB1\xB0 row " + std::to_string(row) + "\r\n";
  return art + "\x1B[0m";
}

// Text alone, no tunes.
std::string Quiet() { return "\x1B[2J\x1B[1;32mquiet \xDB\xDB\x1B[0m\r\nsecond line"; }

// ffprobe's fields (streams.stream.0.codec_name, format.tags.title ...).
std::map<std::string, std::string> Probe(const std::string& path) {
  const Ran ran = Shell("ffprobe -v error -show_streams -show_format -of flat '" + path + "'");
  std::map<std::string, std::string> fields;
  std::istringstream lines(ran.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[key] = value;
  }
  return fields;
}

int StreamCount(const std::map<std::string, std::string>& probe) {
  int count = 0;
  while (probe.count("streams.stream." + std::to_string(count) + ".codec_name")) ++count;
  return count;
}

// When the replay of `art` at `baud` ends, and the bytes it shows at a time.
long long ReplayEndMs(const std::string& art, int baud, bool music = true) {
  auto source = ReplaySource::FromBytes("art", art);
  ReplayTimeline timeline(*source, TimelineOptions{.baud = baud, .music = music});
  while (!timeline.ended()) timeline.AdvanceTo(timeline.NextDueMs().value_or(0) + 1000);
  return timeline.end_ms();
}
std::string BytesShownAt(const std::string& art, int baud, long long ms) {
  auto source = ReplaySource::FromBytes("art", art);
  ReplayTimeline timeline(*source, TimelineOptions{.baud = baud});
  timeline.AdvanceTo(ms);
  return art.substr(0, timeline.bytes_played());
}

// The frames a clip of `length_ms` has at `fps`, the first at 0 and the
// last the first at or past its end, then the hold (the last frame its
// first).
long long FramesOf(long long length_ms, int fps, long long hold_ms) {
  long long frames = 1;
  while ((frames - 1) * 1000 / fps < length_ms) ++frames;
  return frames + std::max(0LL, hold_ms * fps / 1000 - 1);
}

// The screen PNG of some bytes, at a scale, in RGB.
RgbPicture ScreenPicture(TempDir& dir, const std::string& bytes, int scale) {
  dir.Write("part.ans", bytes);
  EXPECT_EQ(Render(dir.File("part.ans") + " -o " + dir.File("part.png") + " --canvas screen --scale " +
                   std::to_string(scale))
                .status,
            0);
  return DecodePngRgb(dir.Read("part.png").value_or("")).value_or(RgbPicture{});
}

TEST(RenderVideo, StreamsSizesFramesAndMetadata) {
  if (!FindProgram("ffprobe")) GTEST_SKIP() << "ffprobe is not installed (make deps installs ffmpeg)";
  TempDir dir;
  SauceFields sauce;
  sauce.title = "Clip Title";
  sauce.author = "Artist";
  sauce.group = "Group";
  dir.Write("art.ans", Art() + "\x1A" + SauceBlock(sauce));
  dir.Write("quiet.ans", Quiet());
  struct Case {
    const char* input;
    const char* output;
    const char* options;
    const char* video_codec;
    const char* audio_codec;  // null: no sound track
    int width, height;
    const char* pix_fmt;
  };
  const Case cases[] = {
      {"art.ans", "art.mp4", "", "h264", "aac", 1280, 800, "yuv420p"},
      {"art.ans", "art.webm", "", "vp9", "opus", 1280, 800, "yuv420p"},
      {"art.ans", "lossless.mp4", "--lossless --scale 1", "h264", "aac", 640, 400, "yuv444p"},
      {"art.ans", "silent.mp4", "--no-sound", "h264", nullptr, 1280, 800, "yuv420p"},
      {"quiet.ans", "quiet.mp4", "", "h264", nullptr, 1280, 800, "yuv420p"},
      {"quiet.ans", "asked.webm", "--audio --9px", "vp9", "opus", 1440, 800, "yuv420p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const RenderRun run = Render(dir.File(c.input) + " -o " + dir.File(c.output) + " --baud 2400 " + c.options);
    ASSERT_EQ(run.status, 0) << run.report;
    const auto probe = Probe(dir.File(c.output));
    ASSERT_EQ(StreamCount(probe), c.audio_codec ? 2 : 1);
    EXPECT_EQ(probe.at("streams.stream.0.codec_name"), c.video_codec);
    EXPECT_EQ(probe.at("streams.stream.0.width"), std::to_string(c.width));
    EXPECT_EQ(probe.at("streams.stream.0.height"), std::to_string(c.height));
    EXPECT_EQ(probe.at("streams.stream.0.pix_fmt"), c.pix_fmt);
    EXPECT_EQ(probe.at("streams.stream.0.r_frame_rate"), "30/1");
    if (c.audio_codec) {
      EXPECT_EQ(probe.at("streams.stream.1.codec_name"), c.audio_codec);
      EXPECT_EQ(probe.at("streams.stream.1.sample_rate"), "48000");
    }
    if (std::string(c.input) == "art.ans") {
      EXPECT_EQ(probe.at("format.tags.title"), "Clip Title");
      EXPECT_EQ(probe.at("format.tags.artist"), "Artist");
      EXPECT_EQ(probe.at("format.tags.comment"), "Group");
    }
    // A frame only where the picture changes, at times of the 30 a second,
    // so fewer than the frame rate's; the last picture held 3 s and shown
    // once more at the very end.
    const DecodedVideo video = DecodeVideo(dir.File(c.output));
    ASSERT_TRUE(video.ok) << video.error;
    const bool music = std::string(c.options).find("--no-sound") == std::string::npos;
    const long long length_ms = ReplayEndMs(std::string(c.input) == "art.ans" ? Art() : Quiet(), kBaud, music);
    const long long frames = FramesOf(length_ms, 30, 3000);
    EXPECT_LT(static_cast<long long>(video.frames.size()), frames);
    ASSERT_FALSE(video.frame_ms.empty());
    EXPECT_NEAR(static_cast<double>(video.frame_ms.back() - video.frame_ms.front()), (frames - 1) * 1000.0 / 30, 1);
    if (probe.count("streams.stream.0.nb_frames") && probe.at("streams.stream.0.nb_frames") != "N/A") {
      EXPECT_EQ(probe.at("streams.stream.0.nb_frames"), std::to_string(video.frames.size()));
    }
    EXPECT_NEAR(std::stod(probe.at("format.duration")), static_cast<double>(frames) / 30, 1.0 / 30);
  }
}

// The frame shown at frame `k` of 30 a second: the last one that starts by
// then. Times count from the first frame (WebM's start after the sound's
// first samples, which Opus leaves out).
const RgbPicture& FrameAt(const DecodedVideo& video, long long k) {
  const long long ms = video.frame_ms.front() + (k * 1000 + 15) / 30;  // rounded, as the decoder's times are
  size_t shown = 0;
  for (size_t i = 0; i < video.frame_ms.size() && video.frame_ms[i] <= ms; ++i) shown = i;
  return video.frames[shown];
}

TEST(RenderVideo, FramesAreThePicturesOfTheReplayAtTheirTimes) {
  TempDir dir;
  dir.Write("art.ans", Art());
  for (const char* output : {"exact.mp4", "exact.webm", "lossy.mp4", "lossy.webm"}) {
    SCOPED_TRACE(output);
    const bool lossless = std::string(output).find("exact") == 0;
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File(output) + " --baud 2400 --hold 1" +
                     (lossless ? " --lossless" : ""))
                  .status,
              0);
    const DecodedVideo video = DecodeVideo(dir.File(output));
    ASSERT_TRUE(video.ok) << video.error;
    ASSERT_GT(video.frames.size(), 5u);
    // The frames of 30 a second, the last of the 1 s hold at the end.
    const long long frames = FramesOf(ReplayEndMs(Art(), kBaud), 30, 1000);
    for (const long long frame : {0LL, 3LL, 20LL, 45LL, frames - 1}) {
      SCOPED_TRACE(frame);
      const long long ms = std::min(frame, frames - 30) * 1000 / 30;
      const RgbPicture expected = ScreenPicture(dir, BytesShownAt(Art(), kBaud, ms), 2);
      const PictureDifference difference = Compare(FrameAt(video, frame), expected);
      ASSERT_GE(difference.largest, 0) << "sizes differ";
      // Lossless: the rounding of 8-bit YUV; otherwise a small error.
      if (lossless) {
        EXPECT_LE(difference.largest, 3);
      } else {
        EXPECT_LE(difference.mean, 2.5);
      }
    }
  }
}

// The tones of `play --speaker-log`: [start, end) and frequency.
struct LoggedTone {
  long long start_ms, end_ms;
  int hz;
};
std::vector<LoggedTone> SpeakerLog(TempDir& dir, const std::string& file) {
  const Ran ran = Shell(std::string(ANSIREEL_BINARY) + " play " + dir.File(file) + " --baud 2400 --speaker-log " +
                        dir.File("speaker.log"));
  EXPECT_EQ(ran.status, 0);
  std::vector<LoggedTone> tones;
  std::istringstream lines(dir.Read("speaker.log").value_or(""));
  long long ms = 0;
  std::string what;
  while (lines >> ms >> what) {
    if (!tones.empty() && tones.back().end_ms < 0) tones.back().end_ms = ms;
    if (what == "on") {
      int hz = 0;
      lines >> hz;
      tones.push_back(LoggedTone{ms, -1, hz});
    }
  }
  return tones;
}

// The power of `hz` in the samples [first, first + count), Hann-windowed.
double Goertzel(const std::vector<float>& samples, long long first, long long count, double hz) {
  const double w = 2 * kPi * hz / 48000;
  double s1 = 0, s2 = 0;
  for (long long i = 0; i < count; ++i) {
    const long long n = first + i;
    const double x = n >= 0 && n < static_cast<long long>(samples.size()) ? samples[static_cast<size_t>(n)] : 0.0;
    const double hann = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(count - 1));
    const double s = x * hann + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
}

TEST(RenderVideo, TheSoundIsTheSpeakerLogsTonesAtTheirTimes) {
  TempDir dir;
  dir.Write("art.ans", Art());
  const std::vector<LoggedTone> tones = SpeakerLog(dir, "art.ans");
  ASSERT_EQ(tones.size(), 3u);
  constexpr long long kWindow = 480;  // 10 ms
  for (const char* output : {"art.mp4", "art.webm"}) {
    SCOPED_TRACE(output);
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File(output) + " --baud 2400").status, 0);
    const DecodedVideo video = DecodeVideo(dir.File(output));
    ASSERT_TRUE(video.ok && video.has_audio);
    for (const LoggedTone& tone : tones) {
      SCOPED_TRACE(tone.hz);
      const long long start = tone.start_ms * 48, end = tone.end_ms * 48;
      // The frequency: the strongest of a sweep over the tone's middle.
      double best_hz = 0, best_power = 0;
      for (double hz = tone.hz * 0.9; hz <= tone.hz * 1.1; hz += tone.hz * 0.001) {
        const double power = Goertzel(video.samples, start + kWindow, end - start - 2 * kWindow, hz);
        if (power > best_power) best_power = power, best_hz = hz;
      }
      EXPECT_NEAR(best_hz, tone.hz, tone.hz * 0.01);
      // Its start and end: the windows where the tone is loud.
      const double steady = Goertzel(video.samples, start + kWindow, kWindow, tone.hz);
      const auto loud = [&](long long at) { return Goertzel(video.samples, at, kWindow, tone.hz) > steady / 4; };
      long long onset = start - 5 * kWindow;
      while (onset < end && !loud(onset)) onset += kWindow / 4;
      long long offset = end - kWindow;
      while (offset > start && !loud(offset)) offset -= kWindow / 4;
      EXPECT_NEAR(static_cast<double>(onset + kWindow / 2), static_cast<double>(start), kWindow);
      EXPECT_NEAR(static_cast<double>(offset + kWindow / 2), static_cast<double>(end), kWindow);
    }
    // Silence between the notes and after the tune.
    const LoggedTone& last = tones.back();
    EXPECT_LT(Goertzel(video.samples, (last.end_ms + 50) * 48, kWindow, last.hz),
              Goertzel(video.samples, (last.start_ms + 50) * 48, kWindow, last.hz) / 100);
  }
}

// The GIF's length: its delays.
long long GifMs(const DecodedGif& gif) {
  long long cs = 0;
  for (int delay : gif.delays_cs) cs += delay;
  return cs * 10;
}

// The page's length: its seek bar's end, which the page sets as it starts.
std::optional<long long> PageMs(TempDir& dir, const std::string& page) {
  const std::optional<std::string> chromium = FindProgram("chromium");
  if (!chromium) return std::nullopt;
  const std::string sandbox = ::geteuid() == 0 ? " --no-sandbox" : "";
  const Ran ran = Shell("timeout 100 nice -n 15 " + *chromium + " --headless --disable-gpu" + sandbox +
                        " --user-data-dir=" + dir.File("profile") +
                        " --no-first-run --mute-audio --virtual-time-budget=2000 --dump-dom 'file://" +
                        dir.File(page) + "' 2>/dev/null");
  const size_t seek = ran.out.find("id=\"seek\"");
  const size_t max = ran.out.find("max=\"", seek == std::string::npos ? 0 : seek);
  if (seek == std::string::npos || max == std::string::npos) return -1;
  return std::stoll(ran.out.substr(max + 5));
}

TEST(RenderClip, DurationMakesEveryAnimationThatLong) {
  if (!FindProgram("ffprobe")) GTEST_SKIP() << "ffprobe is not installed (make deps installs ffmpeg)";
  TempDir dir;
  std::string art = Art();
  for (int i = 0; i < 60; ++i) art += "\x1B[" + std::to_string(1 + i % 20) + ";" + std::to_string(1 + i) + "H*";
  dir.Write("art.ans", art);
  for (const long long seconds : {4LL, 9LL}) {
    SCOPED_TRACE(seconds);
    const std::string duration = " --duration " + std::to_string(seconds);
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("clip.mp4") + duration).status, 0);
    // Its length: the video stream's (its frames are only the changes).
    const auto probe = Probe(dir.File("clip.mp4"));
    EXPECT_NEAR(std::stod(probe.at("streams.stream.0.duration")), static_cast<double>(seconds), 1.0 / 30);
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("clip.gif") + duration + " --hold 2").status, 0);
    const DecodedGif gif = DecodeGif(dir.Read("clip.gif").value_or(""));
    EXPECT_NEAR(static_cast<double>(GifMs(gif)), seconds * 1000.0, 1000.0 / 25);
    EXPECT_EQ(gif.delays_cs.back(), 200);
    ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("clip.html") + duration).status, 0);
    const std::optional<long long> page_ms = PageMs(dir, "clip.html");
    if (page_ms) {
      EXPECT_NEAR(static_cast<double>(*page_ms), seconds * 1000.0, 1000.0 / 25);
    }
  }
  // Tunes longer than the time left: one line, and the fastest pace.
  const Ran ran = Shell(std::string(ANSIREEL_BINARY) + " render " + dir.File("art.ans") + " -o " +
                        dir.File("short.gif") + " --duration 1 --hold 0.5 2>&1");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(std::count(ran.out.begin(), ran.out.end(), '\n'), 1) << ran.out;
  EXPECT_NE(ran.out.find("the tunes alone last 0.7 s"), std::string::npos) << ran.out;
  const DecodedGif gif = DecodeGif(dir.Read("short.gif").value_or(""));
  EXPECT_NEAR(static_cast<double>(GifMs(gif)), 747 + 500, 1000.0 / 25);
}

TEST(RenderClip, FromAndToGiveTheFramesOfThatPart) {
  TempDir dir;
  dir.Write("art.ans", Art());
  // At 2400 bps the tune has ended by 1 s; from 1 s to 1.5 s at 10 frames
  // a second: six frames, the first the page at 1 s, the last at 1.5 s.
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("part.gif") + " --baud 2400 --fps 10 --from 1 --to 1.5")
                .status,
            0);
  const DecodedGif gif = DecodeGif(dir.Read("part.gif").value_or(""));
  ASSERT_EQ(gif.screens.size(), 6u);
  EXPECT_EQ(gif.delays_cs.back(), 500);
  const auto rgb_of = [&](size_t frame) {
    return ToRgb(gif.screens[frame], gif.palette);
  };
  const auto png_at = [&](long long ms) {
    const RgbPicture picture = ScreenPicture(dir, BytesShownAt(Art(), kBaud, ms), 1);
    std::vector<uint32_t> pixels = picture.pixels;
    return pixels;
  };
  EXPECT_EQ(rgb_of(0), png_at(1000));
  EXPECT_EQ(rgb_of(3), png_at(1300));
  EXPECT_EQ(rgb_of(5), png_at(1500));

  // Byte offsets, in a lossless video: the first frame has the first 60
  // bytes drawn, the last the first 120.
  ASSERT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("part.mp4") +
                   " --baud 2400 --from @60 --to @120 --hold 0 --lossless --scale 1")
                .status,
            0);
  const DecodedVideo video = DecodeVideo(dir.File("part.mp4"));
  ASSERT_TRUE(video.ok);
  ASSERT_FALSE(video.frames.empty());
  EXPECT_LE(Compare(video.frames.front(), ScreenPicture(dir, Art().substr(0, 60), 1)).largest, 3);
  EXPECT_LE(Compare(video.frames.back(), ScreenPicture(dir, Art().substr(0, 120), 1)).largest, 3);
}

TEST(RenderVideo, BadInputIsRefusedAndLeavesNoFile) {
  TempDir dir;
  dir.Write("art.ans", Art());
  // An output kind there is none of.
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.mkv")).status, 2);
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --lossless").status, 2);
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.gif") + " --fps 60").status, 2);
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.mp4") + " --fps 61").status, 2);
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.png") + " --duration 3").status, 2);
  EXPECT_EQ(Render(dir.File("art.ans") + " -o " + dir.File("art.html") + " --hold 3").status, 2);

  // An encoder the installed libraries do not have: one line naming it.
  auto source = ReplaySource::FromBytes("art", Art());
  PsfFont font;
  font.glyphs.assign(256 * 16, 0);
  VideoRenderSettings settings;
  settings.video_encoder = "libnothing264";
  MemoryFile memory;
  const VideoRender render = RenderVideo(*source, font, VgaPicturePalette(), settings, memory);
  EXPECT_FALSE(render.ok);
  EXPECT_TRUE(memory.bytes.empty());
  EXPECT_NE(render.problem.find("libnothing264"), std::string::npos) << render.problem;
  EXPECT_EQ(render.problem.find('\n'), std::string::npos);

  // A full disk: the error number, and nothing under OUT or beside it,
  // whether the disk fills in the header, in the frames, or as MP4's index
  // moves to the front (the file's bytes written a second time).
  ASSERT_EQ(RunRenderCommand({dir.File("art.ans"), "-o", dir.File("whole.mp4")}, {}).status, 0);
  const long long size = static_cast<long long>(dir.Read("whole.mp4").value_or("").size());
  ASSERT_EQ(Shell("rm " + dir.File("whole.mp4")).status, 0);
  for (const long long space : {2000LL, size / 2, size + size / 2}) {
    SCOPED_TRACE(space);
    FileFaults full;
    full.disk_space_bytes = space;
    const ProgramEnd outcome = RunRenderCommand({dir.File("art.ans"), "-o", dir.File("full.mp4")}, full);
    EXPECT_EQ(outcome.status, 28);
    EXPECT_NE(outcome.report.find("No space left on device"), std::string::npos) << outcome.report;
    EXPECT_EQ(Shell("ls " + dir.path()).out, "art.ans\n");
  }
}

}  // namespace
}  // namespace ansireel::testing

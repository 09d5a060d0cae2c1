/*
 * Plays a replay source through a timeline and feeds the encoder pictures and sound in step. A
 * first pass looks for tunes, since the encoder has to know about a sound track when it opens; the
 * source is then rewound for the pass that makes the frames. For each frame the painter updates
 * one kept picture, which is sent on only if something was painted or the frame is the first, and
 * the track is filled up to the frame's time. After the last frame, sound and video are carried on
 * through the hold and the encoder is finished.
 */
#include "render/video_render.h"

#include <algorithm>
#include <vector>

#include "formats/sauce.h"
#include "pc/display.h"
#include "render/square_wave_track.h"
#include "replay/replay_timeline.h"
#include "system/cp437.h"

namespace ansireel {
namespace {

constexpr uint64_t kProgressStepBytes = 64 * 1024;

// The page's picture, kept between frames: only the cells that changed, or
// blink when the phase turns, are painted again.
class PagePainter {
 public:
  PagePainter(const PsfFont& font, const RasterStyle& style)
      : font_(font), style_(style), picture_(Rasterise(CellGrid::FromScreen(TextScreen()), font, style)) {}

  // True when anything was painted.
  bool Paint(const TextScreen::Page& page, bool blink_visible) {
    bool painted = false;
    style_.blink_visible = blink_visible;
    // With ice colours the phase never counts as turned, so cells with kBlinkBit are not repainted
    // for it.
    const bool blink_turned = !style_.ice_colours && blink_visible != shown_blink_;
    if (page == shown_ && !blink_turned) return false;
    for (int i = 0; i < kCellCount; ++i) {
      // Two bytes a cell, row by row: with 80 columns, cell 85 is bytes 170 and 171 and lands in
      // column 5 of row 1.
      const uint8_t character = page[2 * i], attribute = page[2 * i + 1];
      const bool changed = character != shown_[2 * i] || attribute != shown_[2 * i + 1];
      if (changed || (blink_turned && (attribute & kBlinkBit))) {
        PaintCell(picture_, i % kColumns, i / kColumns, Cell{character, attribute}, font_, style_);
        painted = true;
      }
    }
    shown_ = page;
    shown_blink_ = blink_visible;
    return painted;
  }
  const IndexedImage& picture() const { return picture_; }

 private:
  const PsfFont& font_;
  RasterStyle style_;
  IndexedImage picture_;
  // Has to match the blank screen picture_ is made from, or the first Paint would skip cells that
  // differ.
  TextScreen::Page shown_ = TextScreen().page();
  bool shown_blink_ = true;
};

bool HasTunes(ReplaySource& source, const TimelineOptions& options) {
  if (!options.music) return false;
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = true});
  while (!timeline.ended()) {
    timeline.AdvanceTo(timeline.end_ms());
    if (timeline.end_ms() > 0 || timeline.NextToneMs()) return true;
  }
  return false;
}

std::string SauceText(const ReplaySource& source, std::string SauceRecord::*field) {
  return source.sauce() ? Cp437ToUtf8((*source.sauce()).*field) : std::string();
}

}  // namespace

VideoRender RenderVideo(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                        const VideoRenderSettings& settings, VideoSink& sink, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  const bool tunes = HasTunes(source, settings.plan.timeline);
  source.Rewind();

  VideoSettings video;
  video.container = settings.container;
  video.width = kColumns * CellWidth(font, settings.style);
  video.height = kRows * font.height;
  video.scale = settings.scale;
  video.fps = settings.fps;
  video.lossless = settings.lossless;
  video.audio = tunes || settings.audio;
  video.title = SauceText(source, &SauceRecord::title);
  video.artist = SauceText(source, &SauceRecord::author);
  video.comment = SauceText(source, &SauceRecord::group);
  video.video_encoder = settings.video_encoder;
  video.segment_workers = settings.segment_workers;
  video.audio_encoder = settings.audio_encoder;
  VideoRender result;
  const std::unique_ptr<VideoEncoder> encoder = VideoEncoder::Open(video, palette, sink, &result.problem);
  if (!encoder) return result;

  ReplayTimeline timeline(source, settings.plan.timeline);
  ClipFrames frames(timeline, settings.plan, settings.fps);
  ClipTones clip_tones(settings.plan.from_ms, settings.plan.to_ms);
  SquareWaveTrack track(kVideoSampleRate);
  std::vector<float> samples;
  // Takes a position from the start of the track, not a length: only the samples beyond those
  // already made are filled and sent.
  const auto sound_to = [&](long long sample_count) {
    if (!video.audio || sample_count <= track.samples_made()) return true;
    samples.resize(static_cast<size_t>(sample_count - track.samples_made()));
    track.Fill(samples.data(), samples.size());
    return encoder->AddSamples(samples.data(), samples.size());
  };
  PagePainter painter(font, settings.style);
  uint64_t reported = 0;
  bool ok = true;
  long long last_index = 0;
  while (const std::optional<ClipFrame> frame = frames.Next()) {
    // The last frame, held, is the picture as the PNG has it: blink shown.
    const bool painted = painter.Paint(timeline.display().screen.page(), frame->last || BlinkVisibleAt(frame->replay_ms));
    // Frame 0 is sent even when the page is still blank, since the video needs a picture from its
    // start.
    if (painted || frame->index == 0) ok = encoder->AddFrame(painter.picture(), frame->index);
    last_index = frame->index;
    // Tones are added before the samples up to this frame are made, as samples handed to the
    // encoder cannot be changed.
    track.Add(clip_tones.Take(timeline.TakeTones(frame->replay_ms)));
    if (frame->last) track.Add(clip_tones.End(frame->replay_ms));
    // At 48 kHz, a frame 100 ms into the clip brings the track to 4800 samples.
    ok = ok && sound_to((frame->replay_ms - settings.plan.from_ms) * kVideoSampleRate / 1000);
    if (progress && (timeline.bytes_played() - reported >= kProgressStepBytes || frame->last)) {
      reported = timeline.bytes_played();
      progress(reported);
    }
    if (!ok) break;
  }
  // The last frame is the first of the hold.
  const long long hold_frames = settings.plan.hold_ms * settings.fps / 1000;
  // A hold of 1500 ms at 30 fps is 45 frames, so a last index of 90 gives an end of 135 and 216000
  // samples; a hold shorter than one frame still shows the picture for one.
  const long long end = last_index + std::max(1LL, hold_frames);
  ok = ok && sound_to(end * kVideoSampleRate / settings.fps);
  result.ok = ok && encoder->Finish(end);
  if (!result.ok) result.problem = encoder->problem();
  return result;
}

}  // namespace ansireel

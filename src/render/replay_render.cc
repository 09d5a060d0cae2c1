#include "render/replay_render.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/tall_canvas.h"
#include "render/gif_encoder.h"
#include "replay/replay_timeline.h"

namespace ansireel {
namespace {

// Bytes played between two progress reports.
constexpr uint64_t kProgressStepBytes = 64 * 1024;

void Report(const RenderProgress& progress, const ReplayTimeline& timeline) {
  if (progress) progress(timeline.bytes_played());
}

// Calls `changed(index, cell)` for every cell of `page` that differs from
// `shown`; most bytes change no cell, and then the page is compared whole.
template <typename Changed>
void ForEachChangedCell(const TextScreen::Page& page, const TextScreen::Page& shown, Changed changed) {
  if (page == shown) return;
  for (int i = 0; i < kCellCount; ++i)
    if (page[2 * i] != shown[2 * i] || page[2 * i + 1] != shown[2 * i + 1])
      changed(i, Cell{page[2 * i], page[2 * i + 1]});
}

}  // namespace

std::string SauceCaption(const ReplaySource& source) {
  if (!source.sauce()) return {};
  const std::string title = Cp437ToUtf8(source.sauce()->title);
  const std::string author = Cp437ToUtf8(source.sauce()->author);
  if (author.empty()) return title;
  return title.empty() ? "by " + author : title + " by " + author;
}

CellGrid FinalPicture(ReplaySource& source, bool tall, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = false});
  std::optional<TallCanvas> canvas;
  if (tall) canvas.emplace(timeline.driver(), kMostTallRows);
  while (!timeline.ended()) {
    timeline.AdvanceTo(0, kProgressStepBytes);
    Report(progress, timeline);
  }
  if (!canvas) return CellGrid::FromScreen(timeline.display().screen);
  canvas->End(timeline.display().screen);
  // Down to the last row drawn, blank rows written or scrolled past below
  // it left out: an empty picture is one blank row.
  const long long drawn = std::max(canvas->last_drawn_row(), 1LL);
  CellGrid grid;
  grid.rows = static_cast<int>(std::min<long long>(drawn, kMostTallRows));
  grid.cells = canvas->TakeKept();
  grid.cells.resize(static_cast<size_t>(grid.rows) * kColumns);
  grid.rgb = canvas->TakeKeptRgb();
  if (!grid.rgb.empty()) grid.rgb.resize(grid.cells.size());
  return grid;
}

std::string RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                      const GifSettings& settings, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  const ClipPlan plan = settings.clip.value_or(
      ClipPlan{.timeline = TimelineOptions{.baud = settings.baud, .music = true}, .hold_ms = kGifLastFrameCs * 10});
  ReplayTimeline timeline(source, plan.timeline);
  ClipFrames frames(timeline, plan, settings.fps);
  RasterStyle style = settings.style;
  const int width = kColumns * CellWidth(font, style) * settings.scale;
  const int height = kRows * font.height * settings.scale;
  GifAnimation gif(width, height, palette, SauceCaption(source));

  // The picture is kept and only the cells that changed (or blink, when
  // the phase turns) are painted again.
  IndexedImage picture = Rasterise(CellGrid::FromScreen(TextScreen()), font, style);
  TextScreen::Page shown = TextScreen().page();
  bool shown_blink = true;
  IndexedImage scaled;  // the picture at the scale, scaled again only after a paint
  uint64_t reported = 0;
  while (const std::optional<ClipFrame> clip_frame = frames.Next()) {
    const long long frame = clip_frame->index;
    const long long now_ms = clip_frame->replay_ms;
    const bool last = clip_frame->last;
    // The last frame, held, is the picture as the PNG has it: blink shown.
    style.blink_visible = last || BlinkVisibleAt(now_ms);
    const TextScreen::Page& page = timeline.display().screen.page();
    bool painted = frame == 0;
    const auto paint = [&](int i, Cell cell) {
      PaintCell(picture, i % kColumns, i / kColumns, cell, font, style);
      painted = true;
    };
    ForEachChangedCell(page, shown, paint);
    if (!style.ice_colours && style.blink_visible != shown_blink)
      for (int i = 0; i < kCellCount; ++i)
        if (page[2 * i + 1] & kBlinkBit) paint(i, Cell{page[2 * i], page[2 * i + 1]});
    shown = page;
    shown_blink = style.blink_visible;
    // Delays in hundredths that add up to the replay's time exactly.
    const int delay_cs =
        last ? static_cast<int>(plan.hold_ms / 10) : static_cast<int>((frame + 1) * 100 / settings.fps - frame * 100 / settings.fps);
    if (settings.scale > 1 && painted) scaled = ScaleNearest(picture, settings.scale);
    gif.AddFrame(settings.scale > 1 ? scaled : picture, delay_cs);
    if (timeline.bytes_played() - reported >= kProgressStepBytes || last) {
      reported = timeline.bytes_played();
      Report(progress, timeline);
    }
  }
  return gif.Finish();
}

PageRecording RecordPage(ReplaySource& source, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  // Unpaced, the tunes still take their time: the page paces the bytes
  // itself, at whatever speed the reader picks.
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = true});
  PageRecording recording;
  if (source.sauce()) {
    recording.title = source.sauce()->title;
    recording.author = source.sauce()->author;
  }
  TextScreen::Page shown = timeline.display().screen.page();
  while (!timeline.ended()) {
    const long long start_ms = timeline.end_ms();
    const uint64_t before = timeline.bytes_played();
    timeline.AdvanceTo(start_ms, 1);
    const uint64_t byte = timeline.bytes_played() > before ? before : (before > 0 ? before - 1 : 0);
    const TextScreen::Page& page = timeline.display().screen.page();
    PageChange change{byte, {}};
    ForEachChangedCell(page, shown, [&](int i, Cell cell) {
      change.cells.push_back(PageCell{static_cast<uint16_t>(i), cell});
    });
    if (!change.cells.empty()) {
      shown = page;
      recording.changes.push_back(std::move(change));
    }
    const std::vector<ToneEvent> tones = timeline.TakeTones();
    if (timeline.end_ms() > start_ms || !tones.empty()) {
      PageTune tune{byte, timeline.end_ms() - start_ms, {}};
      for (const ToneEvent& tone : tones) tune.tones.push_back(TuneTone{tone.at_ms - start_ms, tone.frequency_hz});
      recording.tunes.push_back(std::move(tune));
    }
    if (timeline.bytes_played() % kProgressStepBytes == 0) Report(progress, timeline);
  }
  recording.total_bytes = timeline.bytes_played();
  return recording;
}

}  // namespace ansireel

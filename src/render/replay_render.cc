#include "render/replay_render.h"

#include <algorithm>
#include <optional>

#include "pc/display.h"
#include "pc/tall_canvas.h"
#include "render/gif_encoder.h"
#include "replay/replay_timeline.h"
#include "system/cp437.h"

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

CellGrid FinalPicture(ReplaySource& source, bool tall, const RenderProgress& progress, int most_rows,
                      long long* drawn_rows) {
  source.set_waiting_reads(true);
  ReplayTimeline timeline(source, TimelineOptions{.baud = kUnpaced, .music = false});
  most_rows = std::max(most_rows, 1);
  std::optional<TallCanvas> canvas;
  if (tall) canvas.emplace(timeline.driver(), most_rows);
  while (!timeline.ended()) {
    timeline.AdvanceTo(0, kProgressStepBytes);
    Report(progress, timeline);
  }
  if (!canvas) {
    if (drawn_rows) *drawn_rows = kRows;
    return CellGrid::FromScreen(timeline.display().screen);
  }
  canvas->End(timeline.display().screen);
  // Down to the last row drawn, blank rows written or scrolled past below
  // it left out: an empty picture is one blank row.
  const long long drawn = std::max(canvas->last_drawn_row(), 1LL);
  if (drawn_rows) *drawn_rows = drawn;
  CellGrid grid;
  grid.rows = static_cast<int>(std::min<long long>(drawn, most_rows));
  grid.cells = canvas->TakeKept();
  grid.cells.resize(static_cast<size_t>(grid.rows) * kColumns);
  grid.rgb = canvas->TakeKeptRgb();
  if (!grid.rgb.empty()) grid.rgb.resize(grid.cells.size());
  return grid;
}

void RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette, const GifSettings& settings,
               const ByteSink& sink, const RenderProgress& progress) {
  source.set_waiting_reads(true);
  const ClipPlan plan = settings.clip.value_or(
      ClipPlan{.timeline = TimelineOptions{.baud = settings.baud, .music = true}, .hold_ms = kGifLastFrameCs * 10});
  ReplayTimeline timeline(source, plan.timeline);
  ClipFrames frames(timeline, plan, settings.fps);
  RasterStyle style = settings.style;
  const int width = kColumns * CellWidth(font, style) * settings.scale;
  const int height = kRows * font.height * settings.scale;
  GifAnimation gif(width, height, palette, SauceCaption(source), sink);

  // The picture is kept and only the cells that changed (or blink, when
  // the phase turns) are painted again.
  IndexedImage picture = Rasterise(CellGrid::FromScreen(TextScreen()), font, style);
  TextScreen::Page shown = TextScreen().page();
  std::vector<CellRgb> shown_exact;
  bool shown_blink = true;
  IndexedImage scaled;  // the picture at the scale, scaled again only after a paint
  uint64_t reported = 0;
  while (const std::optional<ClipFrame> clip_frame = frames.Next()) {
    const long long frame = clip_frame->index;
    const long long now_ms = clip_frame->replay_ms;
    const bool last = clip_frame->last;
    timeline.TakeTones();  // the GIF is silent: the tones need no keeping
    if (now_ms - plan.from_ms > kMostAnimationMs) {
      // Only the length is wanted now, for the refusal.
      while (!timeline.ended()) {
        timeline.AdvanceTo(timeline.end_ms() + kMostAnimationMs);
        timeline.TakeTones();
      }
      throw ReplayTooLong{timeline.end_ms() - plan.from_ms};
    }
    // The last frame, held, is the picture as the PNG has it: blink shown.
    style.blink_visible = last || BlinkVisibleAt(now_ms);
    const TextScreen& screen = timeline.display().screen;
    const TextScreen::Page& page = screen.page();
    bool painted = frame == 0;
    const auto paint = [&](int i, Cell cell) {
      CellColours colours = ColoursOf(cell.attribute, style);
      const CellRgb exact = screen.GetExact(i);
      if (exact.exact()) {
        const bool hidden = colours.foreground == colours.background && (cell.attribute & kBlinkBit) &&
                            !style.ice_colours && !style.blink_visible;
        if (exact.background != kAttributeColour) colours.background = gif.IndexOf(exact.background);
        if (hidden) colours.foreground = colours.background;
        else if (exact.foreground != kAttributeColour) colours.foreground = gif.IndexOf(exact.foreground);
      }
      PaintGlyph(picture, i % kColumns, i / kColumns, GlyphOf(cell, font), colours, font, style);
      painted = true;
    };
    ForEachChangedCell(page, shown, paint);
    if (screen.exact() != shown_exact) {
      for (int i = 0; i < kCellCount; ++i)
        if (screen.GetExact(i) != (shown_exact.empty() ? CellRgb{} : shown_exact[i]))
          paint(i, Cell{page[2 * i], page[2 * i + 1]});
      shown_exact = screen.exact();
    }
    if (!style.ice_colours && style.blink_visible != shown_blink)
      for (int i = 0; i < kCellCount; ++i)
        if (page[2 * i + 1] & kBlinkBit) paint(i, Cell{page[2 * i], page[2 * i + 1]});
    shown = page;
    shown_blink = style.blink_visible;
    // Delays in hundredths that add up to the replay's time exactly.
    const int delay_cs =
        last ? static_cast<int>(plan.hold_ms / 10)
             : static_cast<int>((frame + 1) * 100 / settings.fps - frame * 100 / settings.fps);
    if (!painted && last) {
      gif.Still(delay_cs);  // the hold, as long as asked
    } else if (!painted) {
      gif.Hold(delay_cs);
    } else {
      if (settings.scale > 1) scaled = ScaleNearest(picture, settings.scale);
      gif.AddFrame(settings.scale > 1 ? scaled : picture, delay_cs);
    }
    if (timeline.bytes_played() - reported >= kProgressStepBytes || last) {
      reported = timeline.bytes_played();
      Report(progress, timeline);
    }
  }
  gif.Finish();
}

std::string RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                      const GifSettings& settings, const RenderProgress& progress) {
  std::string out;
  RenderGif(source, font, palette, settings, StringSink(out), progress);
  return out;
}

}  // namespace ansireel

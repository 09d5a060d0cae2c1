#include "app/render_picture.h"

#include "app/play_progress.h"
#include "app/progress_line.h"
#include "app/video_file_sink.h"
#include "render/html_page.h"
#include "render/picture_grid.h"
#include "render/picture_png.h"
#include "render/png_writer.h"
#include "render/replay_render.h"
#include "render/video_render.h"
#include "replay/replay_pace.h"
#include "replay/replay_source.h"
#include "system/file_replace.h"
#include "system/file_system.h"
#include "system/printable_text.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace ansireel {
namespace {

constexpr int kStatusNotEncoded = 1;
// A replay too long for an animation is refused, as a broken font is.
constexpr int kStatusTooLong = 1;
// A picture its format cannot read, a member of a pack refused.
constexpr int kStatusUnreadable = 1;

// A video's last picture is held this long, the GIF's kGifLastFrameCs.
constexpr long long kVideoHoldMs = 3000;

bool IsVideo(PictureKind kind) { return kind == PictureKind::kMp4 || kind == PictureKind::kWebm; }

// A pipe read to its end into memory, for a render that replays it twice.
void MakeRewindable(std::unique_ptr<ReplaySource>& source) {
  if (source->CanRewind()) return;
  source->set_waiting_reads(true);
  std::string content, piece;
  while (source->Read(piece, ReplayTimeline::kReadBytes) == ReplaySource::ReadState::kBytes) content += piece;
  // A failed read is reported from the source it failed on.
  if (source->read_error() == 0) source = ReplaySource::FromBytes(source->name(), std::move(content));
}

ClipRequest RequestOf(const RenderOptions& options) {
  const ClipArguments& clip = options.clip;
  const long long hold_ms = options.kind == PictureKind::kGif ? kGifLastFrameCs * 10
                            : IsVideo(options.kind)            ? kVideoHoldMs
                                                               : 0;
  // A short --duration keeps half of it for the drawing.
  const long long default_hold_ms = clip.duration_ms ? std::min(hold_ms, *clip.duration_ms / 2) : hold_ms;
  return ClipRequest{.timeline = TimelineOptions{.baud = options.baud, .music = !clip.no_sound},
                     .duration_ms = clip.duration_ms,
                     .hold_ms = clip.hold_ms.value_or(default_hold_ms),
                     .hold_yields = !clip.hold_ms,
                     .from = clip.from,
                     .to = clip.to};
}

ClipPlan Plan(const ClipRequest& request, const ReplayShape* shape) {
  const ClipPlan plan = PlanClip(request, shape);
  if (plan.tunes_too_long) std::cerr << TunesTooLongNotice(request, *shape) << "\n";
  return plan;
}

// GIF and video: the pace and the part, from the replay's shape when they
// need it.
ClipPlan PlanFrames(const ClipRequest& request, std::unique_ptr<ReplaySource>& source, bool video) {
  if (!NeedsShape(request) && !video) return PlanClip(request, nullptr);
  MakeRewindable(source);
  if (!NeedsShape(request)) return PlanClip(request, nullptr);
  const ReplayShape shape = ScanShape(*source, request.timeline.music);
  source->Rewind();
  return Plan(request, &shape);
}

// "1:49:19" or "12:05".
std::string ClockText(long long ms) {
  const long long s = ms / 1000;
  char text[32];
  if (s >= 3600) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// The page paces its bytes itself: the pace is its starting speed, and a
// part is a run of its bytes, found from the replay's shape.
void RenderPage(const RenderOptions& options, std::unique_ptr<ReplaySource>& source, const PsfFont& font,
                const PicturePalette& palette, const RasterStyle& style, const ByteSink& write,
                const RenderProgress& report, const std::string& name) {
  PageOptions page{.baud = options.baud, .scale = options.scale, .style = style, .tunes = !options.clip.no_sound,
                   .name = name};
  const ClipRequest request = RequestOf(options);
  if (request.duration_ms || request.from || request.to) {
    MakeRewindable(source);
    const ReplayShape shape = ScanShape(*source, request.timeline.music);
    source->Rewind();
    const ClipPlan plan = Plan(request, &shape);
    const long long rate = RateOf(plan.timeline);
    const auto bytes_at = [&](const ReplayMark& mark, long long ms) {
      return std::min(mark.at_byte ? static_cast<uint64_t>(std::max(mark.value, 0LL)) : BytesBy(shape, rate, ms),
                      shape.total_bytes);
    };
    const uint64_t to = request.to ? bytes_at(*request.to, *plan.to_ms) : shape.total_bytes;
    page.from_bytes = std::min(request.from ? bytes_at(*request.from, plan.from_ms) : 0, to);
    page.to_bytes = to;
    page.baud = plan.timeline.baud;
    page.baud_thousandths = plan.timeline.baud_thousandths;
  }
  WriteHtmlPage(*source, font, palette, page, write, report);
}

// A picture of any format, written to `write` as it is made: the cells of a
// binary one drawn whole, with its own font and palette; every replay (ANSI,
// the text formats, a binary picture sent row by row) through the replay
// engine. What the run has to say besides (a picture cut at the most rows a
// PNG holds) goes to `notice`; a video that could not be made says why in
// `problem`. A video goes to `video_sink` as it is made.
void Render(const RenderOptions& options, PictureInput& input, const PictureRef& ref, const PsfFont& default_font,
            bool show_progress, const ByteSink& write, VideoSink* video_sink, std::string& notice,
            std::string& problem) {
  ReplaySource& source = *input.replay;
  ProgressLine progress(source.name(), source.content_limit().value_or(0), show_progress);
  const RenderProgress report = [&progress](uint64_t bytes) { progress.Update(bytes); };
  RasterStyle style;
  style.nine_pixel_cells = options.nine_pixel_cells;
  style.ice_colours = options.ice_colours || (source.sauce() && source.sauce()->IceColours());
  std::optional<PsfFont> own_font;
  if (input.cells && input.cells->font) own_font = PsfFontOf(*input.cells->font);
  const PsfFont& font = own_font ? *own_font : default_font;
  const PicturePalette palette = input.cells ? PaletteOf(*input.cells) : VgaPicturePalette();
  switch (options.kind) {
    case PictureKind::kPng: {
      const bool tall = options.canvas == Canvas::kTall;
      const int most_rows = PngCellRowsKept(font.height, options.scale);
      // A binary picture of no rows is the replay's one blank row.
      const bool whole = input.cells && tall && input.cells->rows > 0;
      long long drawn = 0;
      CellGrid grid;
      if (whole) {
        grid = GridOf(*input.cells);
        drawn = grid.rows;
      } else {
        grid = FinalPicture(source, tall, report, most_rows, &drawn);
      }
      if (drawn > most_rows)
        notice = "ansireel: " + PrintableText(ref.label) + " is " + std::to_string(drawn) + " rows tall; the PNG keeps its first " +
                 std::to_string(most_rows) + " (" + std::to_string(kMostPngRows) + " dots, the most a PNG viewer opens)";
      WriteGridPng(grid, font, style, palette, options.scale, write);
      return;
    }
    case PictureKind::kGif: {
      const ClipPlan plan = PlanFrames(RequestOf(options), input.replay, false);
      RenderGif(
          *input.replay, font, palette,
          GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style, .clip = plan},
          write, report);
      return;
    }
    case PictureKind::kHtml:
      // The page's title without a SAUCE title: the file's name (a pipe has none).
      RenderPage(options, input.replay, font, palette, style, write, report, ref.path == "-" ? "" : FileNameOf(ref.label));
      return;
    case PictureKind::kMp4:
    case PictureKind::kWebm: {
      const ClipPlan plan = PlanFrames(RequestOf(options), input.replay, true);
      const VideoRender video = RenderVideo(
          *input.replay, font, palette,
          VideoRenderSettings{.container = options.kind == PictureKind::kMp4 ? VideoContainer::kMp4
                                                                             : VideoContainer::kWebm,
                              .fps = options.fps,
                              .scale = options.scale,
                              .lossless = options.clip.lossless,
                              .audio = options.clip.audio,
                              .style = style,
                              .plan = plan},
          *video_sink, report);
      if (!video.ok) problem = video.problem.empty() ? "the video could not be encoded" : video.problem;
      return;
    }
  }
}

// The refusal of a GIF or page past the hour.
std::string TooLongReport(const RenderOptions& options, const std::string& label, long long length_ms) {
  const std::string pace = options.clip.duration_ms ? std::string(" at the pace --duration sets")
                           : options.baud == kUnpaced ? std::string(" unpaced")
                                                      : " at " + std::to_string(options.baud) + " bps";
  return "ansireel: " + PrintableText(label) + " plays for " + ClockText(length_ms) + pace +
         ", longer than the hour a GIF or page holds: choose a part of it with --duration or --to";
}

}  // namespace

// One picture rendered and written; its status and report line.
ProgramEnd RenderPicture(const RenderOptions& options, const PictureRef& ref, const std::string& output,
                         const PsfFont& font, bool show_progress, const FileFaults& faults, OpenPack* open_pack) {
  return Guarded([&]() -> ProgramEnd {
    ReplayOpenError open_error;
    std::optional<PictureInput> input = OpenPictureRef(ref, options.format, &open_error, open_pack);
    if (!input) {
      if (open_error.error_number == 0) return ProgramEnd{kStatusUnreadable, "ansireel: " + open_error.message};
      return IoErrorEnd(open_error.message, open_error.error_number);
    }
    // A failed write ends this picture through Guarded with its I/O report;
    // a failed read or a refusal leaves no file.
    FileSystem files({}, FileNames::kHost);
    files.faults = faults;
    std::string notice;
    if (IsVideo(options.kind)) {
      // Streamed into the file beside OUT (the muxer writes at positions and
      // reads back), which takes the name once whole.
      WriteFileByHandle(files, output, [&](FileHandle& file, const std::string& temporary) {
        VideoFileSink sink(files, file, temporary);
        std::string problem;
        Render(options, *input, ref, font, show_progress, [](std::string_view) {}, &sink, notice, problem);
        if (sink.failure()) throw *sink.failure();
        if (input->replay->read_error() != 0) throw FileErrorEnd("read", ref.label, input->replay->read_error());
        if (!problem.empty()) throw ProgramEnd{kStatusNotEncoded, "ansireel: " + problem};
      });
      return ProgramEnd{0, notice};
    }
    try {
      WriteFileStreamed(files, output, [&](const FileBytesWriter& write) {
        std::string problem;
        Render(options, *input, ref, font, show_progress, write, nullptr, notice, problem);
        if (input->replay->read_error() != 0) throw FileErrorEnd("read", ref.label, input->replay->read_error());
        if (!problem.empty()) throw ProgramEnd{kStatusNotEncoded, "ansireel: " + problem};
      });
    } catch (const ReplayTooLong& too_long) {
      return ProgramEnd{kStatusTooLong, TooLongReport(options, ref.label, too_long.length_ms)};
    }
    return ProgramEnd{0, notice};
  });
}

}  // namespace ansireel

#include "app/render_picture.h"

#include "app/progress_line.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "render/html_page.h"
#include "render/picture_grid.h"
#include "render/png_encoder.h"
#include "render/page_cut.h"
#include "render/replay_render.h"
#include "render/video_render.h"
#include "replay/replay_pace.h"
#include "replay/replay_source.h"

#include <algorithm>
#include <iostream>

namespace ansireel {
namespace {

constexpr int kStatusNotEncoded = 1;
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

// The page paces its bytes itself: the pace is its starting speed, and a
// part is a run of its bytes.
std::string RenderPage(const RenderOptions& options, ReplaySource& source, const PsfFont& font,
                       const PicturePalette& palette, const RasterStyle& style, const RenderProgress& report) {
  PageRecording recording = RecordPage(source, report);
  if (options.clip.no_sound) recording.tunes.clear();
  PageOptions page{.baud = options.baud, .scale = options.scale, .style = style};
  const ClipRequest request = RequestOf(options);
  if (request.duration_ms || request.from || request.to) {
    const ReplayShape shape = ShapeOf(recording);
    const ClipPlan plan = Plan(request, &shape);
    const long long rate = RateOf(plan.timeline);
    const auto bytes_at = [&](const ReplayMark& mark, long long ms) {
      return mark.at_byte ? static_cast<uint64_t>(mark.value) : BytesBy(shape, rate, ms);
    };
    const uint64_t from = request.from ? bytes_at(*request.from, plan.from_ms) : 0;
    const uint64_t to = request.to ? bytes_at(*request.to, *plan.to_ms) : recording.total_bytes;
    recording = CutPage(recording, from, to);
    page.baud = plan.timeline.baud;
    page.baud_thousandths = plan.timeline.baud_thousandths;
  }
  return WriteHtmlPage(recording, font, palette, page);
}

// A picture of any format: the cells of a binary one drawn whole, with its
// own font and palette; every replay (ANSI, the text formats, a binary
// picture sent row by row) through the replay engine.
std::string Render(const RenderOptions& options, PictureInput& input, const PsfFont& default_font, bool show_progress,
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
      // A binary picture of no rows is the replay's one blank row.
      const bool whole = input.cells && tall && input.cells->rows > 0;
      const CellGrid grid = whole ? GridOf(*input.cells) : FinalPicture(source, tall, report);
      return EncodePng(Rasterise(grid, font, style), palette, options.scale);
    }
    case PictureKind::kGif: {
      const ClipPlan plan = PlanFrames(RequestOf(options), input.replay, false);
      return RenderGif(
          *input.replay, font, palette,
          GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style, .clip = plan},
          report);
    }
    case PictureKind::kHtml: return RenderPage(options, source, font, palette, style, report);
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
          report);
      problem = video.problem;
      return video.bytes;
    }
  }
  return {};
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
    std::string problem;
    const std::string picture = Render(options, *input, font, show_progress, problem);
    if (input->replay->read_error() != 0) return FileErrorEnd("read", ref.label, input->replay->read_error());
    if (picture.empty())
      return ProgramEnd{kStatusNotEncoded,
                        "ansireel: " + (problem.empty() ? std::string("the picture could not be encoded") : problem)};
    // A failed write ends this picture through Guarded with its I/O report.
    FileSystem files({}, FileNames::kHost);
    files.faults = faults;
    WriteFileWhole(files, output, picture);
    return ProgramEnd{};
  });
}

}  // namespace ansireel

#include "app/render_command.h"

#include <algorithm>
#include <iostream>

#include "app/progress_line.h"
#include "app/render_options.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/program_end.h"
#include "render/font_file.h"
#include "render/html_page.h"
#include "render/page_cut.h"
#include "render/png_encoder.h"
#include "render/replay_render.h"
#include "render/video_render.h"
#include "replay/replay_pace.h"
#include "replay/replay_source.h"

namespace ansireel {
namespace {

constexpr int kStatusUsage = 2;
constexpr int kStatusNotEncoded = 1;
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

std::string Render(const RenderOptions& options, std::unique_ptr<ReplaySource>& source, const PsfFont& font,
                   std::string& problem) {
  RasterStyle style;
  style.nine_pixel_cells = options.nine_pixel_cells;
  style.ice_colours = options.ice_colours || (source->sauce() && source->sauce()->IceColours());
  const PicturePalette palette = VgaPicturePalette();
  ProgressLine progress(options.input, source->content_limit().value_or(0), !options.quiet);
  const RenderProgress report = [&progress](uint64_t bytes) { progress.Update(bytes); };
  switch (options.kind) {
    case PictureKind::kPng: {
      const CellGrid grid = FinalPicture(*source, options.canvas == Canvas::kTall, report);
      return EncodePng(Rasterise(grid, font, style), palette, options.scale);
    }
    case PictureKind::kGif: {
      const ClipPlan plan = PlanFrames(RequestOf(options), source, false);
      return RenderGif(
          *source, font, palette,
          GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style, .clip = plan},
          report);
    }
    case PictureKind::kHtml: return RenderPage(options, *source, font, palette, style, report);
    case PictureKind::kMp4:
    case PictureKind::kWebm: {
      const ClipPlan plan = PlanFrames(RequestOf(options), source, true);
      const VideoRender video = RenderVideo(
          *source, font, palette,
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

RenderOutcome RunRender(const std::vector<std::string>& arguments, const FileFaults& faults) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << kRenderUsage;
    return {};
  }
  const auto parsed = ParseRenderArguments(arguments);
  if (const auto* usage = std::get_if<RenderUsageError>(&parsed))
    return RenderOutcome{kStatusUsage, "ansireel: " + usage->problem + "\n" + kRenderUsage};
  const RenderOptions& options = std::get<RenderOptions>(parsed);

  auto font = LoadPsfFile(options.font_path);
  if (const ProgramEnd* end = std::get_if<ProgramEnd>(&font)) return RenderOutcome{end->status, end->report};
  ReplayOpenError open_error;
  std::unique_ptr<ReplaySource> source = ReplaySource::Open(options.input, &open_error);
  if (!source) {
    // The editor's form of a file error, with its number.
    if (open_error.error_number == 0) return RenderOutcome{kStatusUsage, "ansireel: " + open_error.message};
    const ProgramEnd end = IoErrorEnd(open_error.message, open_error.error_number);
    return RenderOutcome{end.status, end.report};
  }
  std::string problem;
  const std::string picture = Render(options, source, std::get<PsfFont>(font), problem);
  if (source->read_error() != 0) {
    const ProgramEnd end = FileErrorEnd("read", options.input, source->read_error());
    return RenderOutcome{end.status, end.report};
  }
  if (picture.empty())
    return RenderOutcome{kStatusNotEncoded,
                         "ansireel: " + (problem.empty() ? std::string("the picture could not be encoded") : problem)};
  // A failed write ends the run through GuardedRun with its I/O report.
  FileSystem files({}, FileNames::kHost);
  files.faults = faults;
  WriteFileWhole(files, options.output, picture);
  return {};
}

}  // namespace

RenderOutcome RunRenderCommand(const std::vector<std::string>& arguments, const FileFaults& faults) {
  return GuardedRun<RenderOutcome>([&] { return RunRender(arguments, faults); });
}

}  // namespace ansireel

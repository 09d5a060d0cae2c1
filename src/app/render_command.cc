#include "app/render_command.h"

#include <cstdio>
#include <iostream>

#include "app/progress_line.h"
#include "app/render_options.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/program_end.h"
#include "render/font_file.h"
#include "render/html_page.h"
#include "render/picture_png.h"
#include "render/png_writer.h"
#include "render/replay_render.h"
#include "replay/replay_source.h"

namespace ansireel {
namespace {

constexpr int kStatusUsage = 2;
// A replay too long for an animation is refused, as a broken font is.
constexpr int kStatusTooLong = 1;

// "1:49:19" or "12:05".
std::string ClockText(long long ms) {
  const long long s = ms / 1000;
  char text[32];
  if (s >= 3600) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// Writes the picture to `write` as it is made; what the run has to say
// besides (a picture cut at the most rows a PNG holds) goes to `notice`.
void Render(const RenderOptions& options, ReplaySource& source, const PsfFont& font, const ByteSink& write,
            std::string& notice) {
  RasterStyle style;
  style.nine_pixel_cells = options.nine_pixel_cells;
  style.ice_colours = options.ice_colours || (source.sauce() && source.sauce()->IceColours());
  const PicturePalette palette = VgaPicturePalette();
  ProgressLine progress(options.input, source.content_limit().value_or(0), !options.quiet);
  const RenderProgress report = [&progress](uint64_t bytes) { progress.Update(bytes); };
  switch (options.kind) {
    case PictureKind::kPng: {
      const int most_rows = PngCellRowsKept(font.height, options.scale);
      long long drawn = 0;
      const CellGrid grid = FinalPicture(source, options.canvas == Canvas::kTall, report, most_rows, &drawn);
      if (drawn > most_rows)
        notice = "ansireel: " + options.input + " is " + std::to_string(drawn) + " rows tall; the PNG keeps its first " +
                 std::to_string(most_rows) + " (" + std::to_string(kMostPngRows) + " dots, the most a PNG viewer opens)";
      WriteGridPng(grid, font, style, palette, options.scale, write);
      return;
    }
    case PictureKind::kGif:
      RenderGif(source, font, palette,
                GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style}, write,
                report);
      return;
    case PictureKind::kHtml:
      WriteHtmlPage(source, font, palette, PageOptions{.baud = options.baud, .scale = options.scale, .style = style},
                    write, report);
      return;
  }
}

RenderOutcome RunRender(const std::vector<std::string>& arguments) {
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
  const std::unique_ptr<ReplaySource> source = ReplaySource::Open(options.input, &open_error);
  if (!source) {
    // The editor's form of a file error, with its number.
    if (open_error.error_number == 0) return RenderOutcome{kStatusUsage, "ansireel: " + open_error.message};
    const ProgramEnd end = IoErrorEnd(open_error.message, open_error.error_number);
    return RenderOutcome{end.status, end.report};
  }
  // A failed write ends the run through GuardedRun with its I/O report;
  // a failed read or a refusal leaves no file.
  FileSystem files({}, FileNames::kHost);
  std::string notice;
  try {
    WriteFileStreamed(files, options.output, [&](const FileBytesWriter& write) {
      Render(options, *source, std::get<PsfFont>(font), write, notice);
      if (source->read_error() != 0) throw FileErrorEnd("read", options.input, source->read_error());
    });
  } catch (const ReplayTooLong& too_long) {
    return RenderOutcome{kStatusTooLong, "ansireel: " + options.input + " plays for " + ClockText(too_long.length_ms) +
                                             (options.baud == kUnpaced ? std::string(" unpaced")
                                                                       : " at " + std::to_string(options.baud) + " bps") +
                                             ", longer than the hour a GIF or page holds: choose a part of it"
                                             " with --duration or --to"};
  }
  return RenderOutcome{0, notice};
}

}  // namespace

RenderOutcome RunRenderCommand(const std::vector<std::string>& arguments) {
  return GuardedRun<RenderOutcome>([&] { return RunRender(arguments); });
}

}  // namespace ansireel

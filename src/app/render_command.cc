#include "app/render_command.h"

#include <iostream>

#include "app/play_progress.h"
#include "app/progress_line.h"
#include "app/render_options.h"
#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/program_end.h"
#include "render/font_file.h"
#include "render/html_page.h"
#include "render/png_encoder.h"
#include "render/replay_render.h"
#include "replay/replay_source.h"

namespace ansireel {
namespace {

constexpr int kStatusNotEncoded = 1;

std::string Render(const RenderOptions& options, ReplaySource& source, const PsfFont& font) {
  RasterStyle style;
  style.nine_pixel_cells = options.nine_pixel_cells;
  style.ice_colours = options.ice_colours || (source.sauce() && source.sauce()->IceColours());
  const PicturePalette palette = VgaPicturePalette();
  ProgressLine progress(options.input, source.content_limit().value_or(0), !options.quiet);
  const RenderProgress report = [&progress](uint64_t bytes) { progress.Update(bytes); };
  switch (options.kind) {
    case PictureKind::kPng: {
      const CellGrid grid = FinalPicture(source, options.canvas == Canvas::kTall, report);
      return EncodePng(Rasterise(grid, font, style), palette, options.scale);
    }
    case PictureKind::kGif:
      return RenderGif(source, font, palette,
                       GifSettings{.baud = options.baud, .fps = options.fps, .scale = options.scale, .style = style},
                       report);
    case PictureKind::kHtml:
      return WriteHtmlPage(RecordPage(source, report), font, palette,
                           PageOptions{.baud = options.baud,
                                       .scale = options.scale,
                                       .style = style,
                                       .name = options.input == "-" ? std::string() : FileNameOf(options.input)});
  }
  return {};
}

ProgramEnd RunRender(const std::vector<std::string>& arguments) {
  const auto parsed = ParseRenderArguments(arguments);
  if (const auto* usage = std::get_if<RenderUsageError>(&parsed)) {
    RenderOptions unused;
    std::optional<Canvas> canvas;
    const CommandLine cli = RenderCommandLine(unused, canvas);
    if (usage->help) {
      std::cout << cli.Help();
      return {};
    }
    return ProgramEnd{kStatusUsage, cli.Fault(usage->problem)};
  }
  const RenderOptions& options = std::get<RenderOptions>(parsed);

  auto font = LoadPsfFile(options.font_path);
  if (const ProgramEnd* end = std::get_if<ProgramEnd>(&font)) return ProgramEnd{end->status, end->report};
  ReplayOpenError open_error;
  const std::unique_ptr<ReplaySource> source = ReplaySource::Open(options.input, &open_error);
  if (!source) {
    // The editor's form of a file error, with its number.
    if (open_error.error_number == 0) return ProgramEnd{kStatusUsage, "ansireel: " + open_error.message};
    const ProgramEnd end = IoErrorEnd(open_error.message, open_error.error_number);
    return ProgramEnd{end.status, end.report};
  }
  const std::string picture = Render(options, *source, std::get<PsfFont>(font));
  if (source->read_error() != 0) {
    const ProgramEnd end = FileErrorEnd("read", options.input, source->read_error());
    return ProgramEnd{end.status, end.report};
  }
  if (picture.empty()) return ProgramEnd{kStatusNotEncoded, "ansireel: the picture could not be encoded"};
  // A failed write ends the run through Guarded with its I/O report.
  FileSystem files({}, FileNames::kHost);
  WriteFileWhole(files, options.output, picture);
  return {};
}

}  // namespace

ProgramEnd RunRenderCommand(const std::vector<std::string>& arguments) {
  return Guarded([&] { return RunRender(arguments); });
}

}  // namespace ansireel

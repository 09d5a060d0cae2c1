#include "app/render_command.h"

#include <algorithm>
#include <iostream>

#include "app/picture_inputs.h"
#include "app/render_batch.h"
#include "app/render_options.h"
#include "app/render_picture.h"
#include "render/psf_file.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

constexpr int kStatusUsage = 2;

RenderOutcome RunRender(const std::vector<std::string>& arguments, const FileFaults& faults) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::cout << kRenderUsage;
    return {};
  }
  const auto parsed = ParseRenderArguments(arguments);
  if (const auto* usage = std::get_if<RenderUsageError>(&parsed))
    return RenderOutcome{kStatusUsage, "ansireel: " + PrintableText(usage->problem) + "\n" + kRenderUsage};
  const RenderOptions& options = std::get<RenderOptions>(parsed);

  auto font = LoadPsfFile(options.font_path);
  if (const ProgramEnd* end = std::get_if<ProgramEnd>(&font)) return RenderOutcome{end->status, end->report};
  if (options.batch) return RunRenderBatch(options, std::get<PsfFont>(font));

  PictureList list = ListPictures({options.input});
  if (list.status != 0) return RenderOutcome{list.status, list.report};
  if (list.pictures.size() != 1)
    return RenderOutcome{kStatusUsage, "ansireel: a pack renders into a folder: -o DIR/\n" + std::string(kRenderUsage)};
  const ProgramEnd end = RenderPicture(options, list.pictures.front(), options.output, std::get<PsfFont>(font), !options.quiet, faults);
  return RenderOutcome{end.status, end.report};
}

}  // namespace

RenderOutcome RunRenderCommand(const std::vector<std::string>& arguments, const FileFaults& faults) {
  return GuardedRun<RenderOutcome>([&] { return RunRender(arguments, faults); });
}

}  // namespace ansireel

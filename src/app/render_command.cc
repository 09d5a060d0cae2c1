/*
 * Carries out `render` from its arguments to a status and report line. The arguments are parsed
 * first, then the font is loaded, once for both paths, so a font that fails ends the run before
 * the inputs are listed. A batch then goes off with the whole option set, while a single input
 * must list as exactly one picture, which is rendered into OUT.
 */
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

ProgramEnd RunRender(const std::vector<std::string>& arguments, const FileFaults& faults) {
  const auto parsed = ParseRenderArguments(arguments);
  if (const auto* usage = std::get_if<RenderUsageError>(&parsed)) {
    // The failed parse hands back no options, so the command line is built again over throwaway
    // targets, only for its help and fault texts.
    RenderOptions unused;
    RenderChoices choices;
    const CommandLine cli = RenderCommandLine(unused, choices);
    if (usage->help) {
      std::cout << cli.Help();
      return {};
    }
    return ProgramEnd{kStatusUsage, cli.Fault(usage->problem)};
  }
  const RenderOptions& options = std::get<RenderOptions>(parsed);

  auto font = LoadPsfFile(options.font_path);
  if (const ProgramEnd* end = std::get_if<ProgramEnd>(&font)) return *end;
  if (options.batch) return RunRenderBatch(options, std::get<PsfFont>(font));

  PictureList list = ListPictures({options.input});
  if (list.status != 0) return ProgramEnd{list.status, list.report};
  if (list.pictures.size() != 1) {
    RenderOptions unused;
    RenderChoices choices;
    return ProgramEnd{kStatusUsage, RenderCommandLine(unused, choices).Fault("a pack renders into a folder: -o DIR/")};
  }
  return RenderPicture(options, list.pictures.front(), options.output, std::get<PsfFont>(font), !options.quiet,
                       faults);
}

}  // namespace

ProgramEnd RunRenderCommand(const std::vector<std::string>& arguments, const FileFaults& faults) {
  // A ProgramEnd thrown further down comes back as this return value.
  return Guarded([&] { return RunRender(arguments, faults); });
}

}  // namespace ansireel

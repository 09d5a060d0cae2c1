#include "app/render_options.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/common_options.h"
#include "app/number_argument.h"

namespace ansireel {
namespace {

std::optional<PictureKind> KindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return PictureKind::kPng;
  if (extension == "gif") return PictureKind::kGif;
  if (extension == "html" || extension == "htm") return PictureKind::kHtml;
  return std::nullopt;
}

}  // namespace

CommandLine RenderCommandLine(RenderOptions& options, std::optional<Canvas>& canvas) {
  CommandLine cli("render",
                  "Renders any ANSI file through the player's replay; OUT's extension says what is made:\n"
                  "  .png   the final picture (4-bit indexed PNG)\n"
                  "  .gif   the drawing being drawn, as a looping animated GIF\n"
                  "  .html  one self-contained web page that plays it, tunes and all");
  cli.Add({.name = "-o",
           .values = "OUT",
           .help = "the picture to write: OUT.png, OUT.gif or OUT.html",
           .take = Text(options.output),
           .problem = "-o needs a file"});
  AddBaudOption(cli, options.baud, "GIF and page: ");
  cli.Add({.name = "--fps",
           .values = "N",
           .help = "GIF: frames a second, 1 to 50",
           .fallback = "25",
           .take = Number(options.fps, 1, kMostFps),
           .problem = "--fps needs 1 to 50"});
  cli.Add({.name = "--font",
           .values = "PSF",
           .help = "a PSF 1 or 2 console font, gzip-packed or plain",
           .fallback = kDefaultFontPath,
           .take = Text(options.font_path),
           .problem = "--font needs a PSF file"});
  cli.Add({.name = "--9px", .help = "9-dot cells, as VGA text mode draws them", .take = Set(options.nine_pixel_cells)});
  AddIceOption(cli, options.ice_colours);
  cli.Add(
      {.name = "--canvas",
       .values = "tall|screen",
       .help = "PNG: tall keeps what scrolls off the top, screen is the 80 x 25 page at the end",
       .fallback = "tall",
       .take = Choice({"tall", "screen"}, [&canvas](size_t i) { canvas = i == 0 ? Canvas::kTall : Canvas::kScreen; }),
       .problem = "--canvas needs tall or screen"});
  cli.Add({.name = "--scale",
           .values = "N",
           .help = "every dot as an N x N block, 1 to 4",
           .fallback = "1",
           .take = Number(options.scale, 1, kMostScale),
           .problem = "--scale needs 1 to 4"});
  cli.Add({.name = "--quiet", .help = "no progress line on standard error", .take = Set(options.quiet)});
  cli.Form({.words = "FILE",
            .options = {"-o", "--baud", "--fps", "--font", "--9px", "--ice", "--canvas", "--scale", "--quiet"},
            .required = {"-o"},
            .summary = "a picture, an animation or a web page of any ANSI file"});
  cli.Epilogue("FILE - is standard input.");
  return cli;
}

std::variant<RenderOptions, RenderUsageError> ParseRenderArguments(const std::vector<std::string>& arguments) {
  RenderOptions options;
  std::optional<Canvas> canvas;
  const CommandLine cli = RenderCommandLine(options, canvas);
  const CommandLine::Parsed parsed = cli.Parse(arguments);
  if (parsed.help) return RenderUsageError{.problem = {}, .help = true};
  if (parsed.problem) return RenderUsageError{*parsed.problem};
  for (const std::string& word : parsed.positionals) {
    if (options.input.empty()) {
      options.input = word;
    } else if (options.output.empty() && KindOf(word)) {
      return RenderUsageError{"render needs -o before the picture to write: ansireel render " + options.input + " -o " +
                              word};
    } else {
      return RenderUsageError{"one file at a time: " + word};
    }
  }
  if (options.input.empty()) return RenderUsageError{"render needs a file"};
  if (options.output.empty()) return RenderUsageError{"render needs -o OUT"};
  const std::optional<PictureKind> kind = KindOf(options.output);
  if (!kind) return RenderUsageError{"OUT must end in .png, .gif or .html: " + options.output};
  options.kind = *kind;
  if (options.kind != PictureKind::kPng) {
    if (canvas == Canvas::kTall)
      return RenderUsageError{"--canvas tall is for PNG pictures; GIF and HTML show the screen"};
    options.canvas = Canvas::kScreen;
  } else if (canvas) {
    options.canvas = *canvas;
  }
  return options;
}

}  // namespace ansireel

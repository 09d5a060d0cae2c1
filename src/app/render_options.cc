/*
 * Declares the render command's options and turns its arguments into settled RenderOptions or a
 * usage error. Parsing writes straight into a RenderOptions and a RenderChoices, the second
 * holding what cannot be judged until everything is read. The checks afterwards run in a fixed
 * order: single or batch first, then the picture's kind, then the frame rate, scale, clip and
 * canvas, which all depend on that kind. The first problem found is the one reported.
 */
#include "app/render_options.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/common_options.h"
#include "app/number_argument.h"
#include "system/ascii_case.h"

namespace ansireel {
namespace {

// Serves both OUT's extension and the value of --to, so the two accept the same names in either
// case: "GIF" is gif and "htm" is html.
std::optional<PictureKind> KindNamed(std::string_view name) {
  const std::string extension = AsciiLower(name);
  if (extension == "png") return PictureKind::kPng;
  if (extension == "gif") return PictureKind::kGif;
  if (extension == "html" || extension == "htm") return PictureKind::kHtml;
  if (extension == "mp4") return PictureKind::kMp4;
  if (extension == "webm") return PictureKind::kWebm;
  return std::nullopt;
}

// The last dot counts only when no slash follows it: "out.d/picture" has no kind, though its
// folder has a dot. "a.b.gif" is a GIF, and "picture." leaves an empty name, which matches no
// kind.
std::optional<PictureKind> KindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  return KindNamed(path.substr(dot + 1));
}

// A number of the option's range that also says it was given.
TakeValues GivenNumber(int& into, bool& given, long long low, long long high) {
  // The targets are held by reference and written during the parse, so they must outlive the
  // CommandLine. A refused value leaves `into` as it was and clears `given`.
  return [&into, &given, low, high](const std::vector<std::string>& v) {
    const std::optional<long long> n = NumberArgument(v[0], low, high);
    if (n) into = static_cast<int>(*n);
    given = n.has_value();
    return given;
  };
}

}  // namespace

// The returned CommandLine keeps references to both arguments: they must live until its last
// Parse.
CommandLine RenderCommandLine(RenderOptions& options, RenderChoices& choices) {
  CommandLine cli("render",
                  "Renders any ANSI file (or a picture of any format of the scene) through the player's replay;\n"
                  "OUT's extension says what is made:\n"
                  "  .png   the final picture (indexed colour; RGB past 256 colours)\n"
                  "  .gif   the drawing being drawn, as a looping animated GIF\n"
                  "  .html  one self-contained web page that plays it, tunes and all\n"
                  "  .mp4   a video, H.264 with the tunes as AAC\n"
                  "  .webm  a video, VP9 with the tunes as Opus\n"
                  "With -o DIR/, every FILE (every member of a pack) becomes DIR/NAME.KIND.");
  cli.Add({.name = "-o",
           .values = "OUT",
           .help = "the picture to write: OUT.png, OUT.gif, OUT.html, OUT.mp4 or OUT.webm; DIR/ for many",
           .take = Text(options.output),
           .problem = "-o needs a file"});
  AddBaudOption(cli, options.baud, "GIF, page and video: ");
  // The range goes up to the videos' 60 because the kind may not be known yet when this option is
  // read; ParseRenderArguments refuses 51 to 60 for a GIF later.
  cli.Add({.name = "--fps",
           .values = "N",
           .help = "GIF: frames a second, 1 to 50; a video's 1 to 60, by default 30",
           .fallback = std::to_string(kDefaultFps),
           .take = GivenNumber(options.fps, choices.fps_given, 1, kMostVideoFps),
           .problem = "--fps needs 1 to 50 (60 for videos)"});
  cli.Add({.name = "--font",
           .values = "PSF",
           .help = "a PSF 1 or 2 console font, gzip-packed or plain",
           .fallback = kDefaultFontPath,
           .take = Text(options.font_path),
           .problem = "--font needs a PSF file"});
  cli.Add({.name = "--9px", .help = "9-dot cells, as VGA text mode draws them", .take = Set(options.nine_pixel_cells)});
  AddIceOption(cli, options.ice_colours);
  // The choice goes to `choices`, not `options`, so that a typed "tall" can be told from the
  // default one. The index follows the list: 0 is tall, 1 is screen.
  cli.Add({.name = "--canvas",
           .values = "tall|screen",
           .help = "PNG: tall keeps what scrolls off the top, screen is the 80 x 25 page at the end",
           .fallback = "tall",
           .take = Choice({"tall", "screen"},
                          [&choices](size_t i) { choices.canvas = i == 0 ? Canvas::kTall : Canvas::kScreen; }),
           .problem = "--canvas needs tall or screen"});
  cli.Add({.name = "--scale",
           .values = "N",
           .help = "every dot as an N x N block, 1 to 4; a video's by default 2",
           .fallback = "1",
           .take = GivenNumber(options.scale, choices.scale_given, 1, kMostScale),
           .problem = "--scale needs 1 to 4"});
  cli.Add({.name = "--quiet", .help = "no progress line on standard error", .take = Set(options.quiet)});
  AddFormatOption(cli, options.format);
  // --to has two meanings. The callback sees the value first: "gif" is taken as the batch's kind
  // and answered with true, while anything else gets false and is left to the clip options.
  AddClipOptions(cli, options.clip, [&choices](const std::string& value) {
    // A kind name is a kind, never a time.
    const std::optional<PictureKind> kind = KindNamed(value);
    // Stored only on a match, so a --to that holds a time does not clear a kind taken before it.
    if (kind) choices.batch_kind = kind;
    return kind.has_value();
  });
  // The lowest value is 1, which leaves 0 free to mean that the option was not given.
  cli.Add({.name = "--jobs",
           .values = "N",
           .help = "with -o DIR/: pictures rendered at once, 1 to 1024",
           .fallback = "one a core",
           .take = Number(options.jobs, 1, 1024),
           .problem = "--jobs needs 1 to 1024"});
  cli.Form({.words = "FILE",
            .options = {"-o", "--baud", "--fps", "--font", "--9px", "--ice", "--canvas", "--scale", "--quiet",
                        "--format", "--duration", "--from", "--to", "--hold", "--lossless", "--audio", "--no-sound"},
            .required = {"-o"},
            .summary = "a picture, an animation, a web page or a video of any ANSI file"});
  cli.Form({.words = "FILE... -o DIR/ [--to png|gif|html|mp4|webm]",
            .options = {"--jobs"},
            .summary = "each file (each member of a pack) into DIR/, on every core; the options above too"});
  cli.Epilogue("FILE - is standard input; FILE may be a ZIP pack (PACK.zip), or one of its members (PACK.zip:NAME).");
  return cli;
}

std::variant<RenderOptions, RenderUsageError> ParseRenderArguments(const std::vector<std::string>& arguments) {
  RenderOptions options;
  RenderChoices choices;
  const CommandLine cli = RenderCommandLine(options, choices);
  const CommandLine::Parsed parsed = cli.Parse(arguments);
  // Help is looked at before any problem, so asking for it wins over a fault in the other
  // arguments.
  if (parsed.help) return RenderUsageError{.problem = {}, .help = true};
  if (parsed.problem) return RenderUsageError{*parsed.problem};
  options.inputs = parsed.positionals;
  if (options.inputs.empty()) return RenderUsageError{"render needs a file"};
  options.input = options.inputs.front();
  // Two names without -o, the second with a picture's extension, read as a forgotten -o: "a.ans
  // b.png" gets the full command spelled out. This has to come before the plainer report below,
  // which would otherwise answer first.
  if (options.output.empty() && options.inputs.size() == 2 && KindOf(options.inputs[1])) {
    return RenderUsageError{"render needs -o before the picture to write: ansireel render " + options.input + " -o " +
                            options.inputs[1]};
  }
  if (options.output.empty()) return RenderUsageError{"render needs -o OUT"};
  // The trailing slash alone decides, without a look at the disk: "out/" is a batch, "out" a
  // single picture that then fails for want of an extension. back() relies on the empty output
  // having been refused above.
  options.batch = options.output.back() == '/';
  if (!options.batch && options.inputs.size() > 1)
    return RenderUsageError{"many files go to a folder: -o DIR/ (" + options.inputs[1] + ")"};
  if (!options.batch && choices.batch_kind) return RenderUsageError{"--to is for -o DIR/; OUT's extension is the kind"};
  if (!options.batch && options.jobs > 0) return RenderUsageError{"--jobs is for -o DIR/"};
  // A batch has a kind even without --to, PNG, so the refusal that follows can only meet a single
  // picture.
  const std::optional<PictureKind> kind =
      options.batch ? choices.batch_kind.value_or(PictureKind::kPng) : KindOf(options.output);
  if (!kind) return RenderUsageError{"OUT must end in .png, .gif, .html, .mp4 or .webm: " + options.output};
  options.kind = *kind;
  const bool video = options.kind == PictureKind::kMp4 || options.kind == PictureKind::kWebm;
  if (options.kind == PictureKind::kGif && options.fps > kMostFps) return RenderUsageError{"--fps needs 1 to 50"};
  // The flags decide here, not the values: a typed --fps 25 stays 25 for a video although it
  // equals the general default, and only a missing one becomes 30. In the same way a typed --scale
  // 1 is kept, and a missing one becomes 2.
  if (video && !choices.fps_given) options.fps = kDefaultVideoFps;
  if (video && !choices.scale_given) options.scale = kDefaultVideoScale;
  // This waits for the kind, since which clip options fit depends on it. An empty string means
  // that nothing is wrong.
  const std::string clip_problem =
      CheckClipArguments(options.clip, options.kind != PictureKind::kPng, video, options.kind == PictureKind::kHtml);
  if (!clip_problem.empty()) return RenderUsageError{clip_problem};
  if (options.kind != PictureKind::kPng) {
    // An unset canvas does not equal kTall, so only a typed "tall" is refused. The struct's own
    // default is tall too, hence the assignment that follows for every kind but PNG.
    if (choices.canvas == Canvas::kTall)
      return RenderUsageError{"--canvas tall is for PNG pictures; GIF, HTML and video show the screen"};
    options.canvas = Canvas::kScreen;
  } else if (choices.canvas) {
    options.canvas = *choices.canvas;
  }
  return options;
}

}  // namespace ansireel

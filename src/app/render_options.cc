#include "app/render_options.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/format_option.h"
#include "app/number_argument.h"

namespace ansireel {
namespace {

std::optional<PictureKind> KindNamed(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return PictureKind::kPng;
  if (extension == "gif") return PictureKind::kGif;
  if (extension == "html" || extension == "htm") return PictureKind::kHtml;
  if (extension == "mp4") return PictureKind::kMp4;
  if (extension == "webm") return PictureKind::kWebm;
  return std::nullopt;
}

std::optional<PictureKind> KindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  return KindNamed(path.substr(dot + 1));
}

}  // namespace

std::variant<RenderOptions, RenderUsageError> ParseRenderArguments(const std::vector<std::string>& arguments) {
  RenderOptions options;
  std::optional<Canvas> canvas;
  std::optional<PictureKind> batch_kind;
  std::string problem;
  bool fps_given = false, scale_given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const ClipArgument clip = TakeClipArgument(arguments, i, options.clip);
    if (!clip.problem.empty()) return RenderUsageError{clip.problem};
    if (clip.taken) continue;
    const std::string& arg = arguments[i];
    const std::string* value = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
    auto number = [&](int low, int high, int& into) -> bool {
      if (!value) return false;
      const std::optional<long long> n = NumberArgument(*value, low, high);
      if (!n) return false;
      into = static_cast<int>(*n);
      ++i;
      return true;
    };
    if (const FormatOptionTaken taken = TakeFormatOption(arguments, i, options.format, problem);
        taken != FormatOptionTaken::kNo) {
      if (taken == FormatOptionTaken::kBadValue) return RenderUsageError{problem};
    } else if (arg == "--to") {
      // A kind of picture; a time of the replay is not one of these.
      batch_kind = value ? KindNamed(*value) : std::nullopt;
      if (!batch_kind) return RenderUsageError{"--to needs png, gif, html, mp4 or webm"};
      ++i;
    } else if (arg == "--jobs") {
      if (!number(1, 1024, options.jobs)) return RenderUsageError{"--jobs needs 1 to 1024"};
    } else if (arg == "-o") {
      if (!value) return RenderUsageError{"-o needs a file"};
      options.output = *value;
      ++i;
    } else if (arg == "--baud") {
      const std::optional<int> baud = value ? BaudArgument(*value) : std::nullopt;
      if (!baud) return RenderUsageError{kBaudProblem};
      options.baud = *baud;
      ++i;
    } else if (arg == "--fps") {
      if (!number(1, kMostVideoFps, options.fps)) return RenderUsageError{"--fps needs 1 to 50 (60 for videos)"};
      fps_given = true;
    } else if (arg == "--scale") {
      if (!number(1, kMostScale, options.scale)) return RenderUsageError{"--scale needs 1 to 4"};
      scale_given = true;
    } else if (arg == "--font") {
      if (!value) return RenderUsageError{"--font needs a PSF file"};
      options.font_path = *value;
      ++i;
    } else if (arg == "--canvas") {
      if (value && *value == "tall") {
        canvas = Canvas::kTall;
      } else if (value && *value == "screen") {
        canvas = Canvas::kScreen;
      } else {
        return RenderUsageError{"--canvas needs tall or screen"};
      }
      ++i;
    } else if (arg == "--9px") {
      options.nine_pixel_cells = true;
    } else if (arg == "--ice") {
      options.ice_colours = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return RenderUsageError{"unknown argument " + arg};
    } else {
      options.inputs.push_back(arg);
    }
  }
  if (options.inputs.empty()) return RenderUsageError{"render needs a file"};
  options.input = options.inputs.front();
  if (options.output.empty()) return RenderUsageError{"render needs -o OUT"};
  options.batch = options.output.back() == '/';
  if (!options.batch && options.inputs.size() > 1)
    return RenderUsageError{"many files go to a folder: -o DIR/ (" + options.inputs[1] + ")"};
  if (!options.batch && batch_kind) return RenderUsageError{"--to is for -o DIR/; OUT's extension is the kind"};
  if (!options.batch && options.jobs > 0) return RenderUsageError{"--jobs is for -o DIR/"};
  const std::optional<PictureKind> kind = options.batch ? batch_kind.value_or(PictureKind::kPng) : KindOf(options.output);
  if (!kind) return RenderUsageError{"OUT must end in .png, .gif, .html, .mp4 or .webm: " + options.output};
  options.kind = *kind;
  const bool video = options.kind == PictureKind::kMp4 || options.kind == PictureKind::kWebm;
  if (options.kind == PictureKind::kGif && options.fps > kMostFps) return RenderUsageError{"--fps needs 1 to 50"};
  if (video && !fps_given) options.fps = kDefaultVideoFps;
  if (video && !scale_given) options.scale = kDefaultVideoScale;
  const std::string clip_problem = CheckClipArguments(options.clip, options.kind != PictureKind::kPng, video,
                                                      options.kind == PictureKind::kHtml);
  if (!clip_problem.empty()) return RenderUsageError{clip_problem};
  if (options.kind != PictureKind::kPng) {
    if (canvas == Canvas::kTall)
      return RenderUsageError{"--canvas tall is for PNG pictures; GIF, HTML and video show the screen"};
    options.canvas = Canvas::kScreen;
  } else if (canvas) {
    options.canvas = *canvas;
  }
  return options;
}

}  // namespace ansireel

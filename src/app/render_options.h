// The render command's arguments:
//   ansireel render FILE -o OUT [--baud N] [--fps N] [--font PSF] [--9px]
//                   [--ice] [--canvas tall|screen] [--scale N] [--quiet]
//                   [--format NAME] [the clip's options: render_clip_options.h]
//   ansireel render FILE... -o DIR/ [--to png|gif|html|mp4|webm] [--jobs N] ...
// The picture's kind comes from OUT's extension, or from --to.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/render_clip_options.h"
#include "formats/picture_format.h"
#include "replay/modem_speeds.h"

namespace ansireel {

enum class PictureKind { kPng, kGif, kHtml, kMp4, kWebm };
enum class Canvas { kTall, kScreen };

inline constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr int kDefaultFps = 25;
// GIF delays are hundredths of a second, and viewers slow anything under
// two of them down: 50 frames a second is the most a GIF can show.
inline constexpr int kMostFps = 50;
inline constexpr int kMostScale = 4;
// Videos: 30 frames a second up to 60, and every dot 2 x 2 by default, so
// that the halved colour planes of yuv420p keep each dot's colour.
inline constexpr int kDefaultVideoFps = 30;
inline constexpr int kMostVideoFps = 60;
inline constexpr int kDefaultVideoScale = 2;

struct RenderOptions {
  std::string input;
  std::string output;
  PictureKind kind = PictureKind::kPng;
  int baud = kDefaultBaud;
  int fps = kDefaultFps;
  std::string font_path = kDefaultFontPath;
  bool nine_pixel_cells = false;
  bool ice_colours = false;
  Canvas canvas = Canvas::kTall;  // the PNG's default; GIF and page are screens
  int scale = 1;
  bool quiet = false;
  std::optional<PictureFormat> format;  // --format: unset, from the file
  // The batch form, `render FILE... -o DIR/ [--to KIND] [--jobs N]`: every
  // input (`input` is the first), each to DIR/NAME.KIND.
  bool batch = false;
  std::vector<std::string> inputs;
  int jobs = 0;  // 0: one a core
  ClipArguments clip;
};

// What is wrong with the arguments, for a usage report (status 2).
struct RenderUsageError {
  std::string problem;
  bool help = false;  // --help was asked for: no fault, the help instead
};

// `arguments` are those after "render".
std::variant<RenderOptions, RenderUsageError> ParseRenderArguments(const std::vector<std::string>& arguments);

// What the command line says that the options take only once all are read:
// the canvas asked for (unset: the picture kind's own), the batch form's
// kind, and whether the frame rate and the scale were given (a video has
// defaults of its own).
struct RenderChoices {
  std::optional<Canvas> canvas;
  std::optional<PictureKind> batch_kind;
  bool fps_given = false;
  bool scale_given = false;
};

// The command line of `render`: its options taken into `options` and
// `choices`.
CommandLine RenderCommandLine(RenderOptions& options, RenderChoices& choices);

}  // namespace ansireel

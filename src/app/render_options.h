// The render command's arguments:
//   ansireel render FILE -o OUT [--baud N] [--fps N] [--font PSF] [--9px]
//                   [--ice] [--canvas tall|screen] [--scale N] [--quiet]
// The picture's kind comes from OUT's extension.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "replay/modem_speeds.h"

namespace ansireel {

enum class PictureKind { kPng, kGif, kHtml };
enum class Canvas { kTall, kScreen };

inline constexpr const char* kDefaultFontPath = "/usr/share/consolefonts/default8x16.psf.gz";
inline constexpr int kDefaultFps = 25;
// GIF delays are hundredths of a second, and viewers slow anything under
// two of them down: 50 frames a second is the most a GIF can show.
inline constexpr int kMostFps = 50;
inline constexpr int kMostScale = 4;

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
};

// What is wrong with the arguments, for a usage report (status 2).
struct RenderUsageError {
  std::string problem;
  bool help = false;  // --help was asked for: no fault, the help instead
};

// `arguments` are those after "render".
std::variant<RenderOptions, RenderUsageError> ParseRenderArguments(const std::vector<std::string>& arguments);

// The command line of `render`: its options taken into `options`, and the
// canvas asked for (unset: the picture kind's own) into `canvas`. Options
// of render's other forms are added here, next to these.
CommandLine RenderCommandLine(RenderOptions& options, std::optional<Canvas>& canvas);

}  // namespace ansireel

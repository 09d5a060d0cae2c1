// A file's replay turned into what the pictures need, each from one run of
// the replay engine (the one console driver and the one music player):
// the picture at the end, frames sampled at a frame rate for the GIF, and
// the cell changes and tunes byte by byte for the web page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "render/byte_sink.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"
#include "render/raster.h"
#include "replay/modem_speeds.h"
#include "replay/replay_clip.h"
#include "replay/replay_source.h"

namespace ansireel {

// The rows a tall canvas keeps unless told otherwise: the tallest PNG
// (1,000,000 dots) in the VGA font.
inline constexpr int kMostTallRows = 62500;

// The longest replay a GIF or a page is made of: past it, a few kilobytes
// of slow tunes would make hours of animation.
inline constexpr long long kMostAnimationMs = 60LL * 60 * 1000;

// Thrown by RenderGif and WriteHtmlPage for a replay past that length
// (at the speed asked for), with the replay's whole length.
struct ReplayTooLong {
  long long length_ms = 0;
};

// Told now and then how many bytes of the file have been played.
using RenderProgress = std::function<void(uint64_t bytes_played)>;

// The cells at the end of the replay. A tall canvas never scrolls: the rows
// that scrolled off the screen stay above it, and blank rows at the bottom
// are left out, as art archives show a picture; otherwise the 80 x 25 page.
// A tall canvas keeps `most_rows` rows at most (a file that goes on below
// them keeps its first rows); `drawn_rows`, if given, gets how many it had.
CellGrid FinalPicture(ReplaySource& source, bool tall, const RenderProgress& progress = {},
                      int most_rows = kMostTallRows, long long* drawn_rows = nullptr);

struct GifSettings {
  int baud = kDefaultBaud;
  int fps = 25;
  int scale = 1;
  RasterStyle style;  // blink_visible is ignored: frames blink
  // The pace, the part and the hold; none: the whole replay at `baud`,
  // held kGifLastFrameCs.
  std::optional<ClipPlan> clip;
};

// The last frame is shown this long before the animation starts again.
inline constexpr int kGifLastFrameCs = 500;

// The replay as an animated GIF, one frame every 1/fps s of replay time
// until the end; the SAUCE title and author go into its comment.
// The frames go to `sink` as they are made.
void RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette, const GifSettings& settings,
               const ByteSink& sink, const RenderProgress& progress = {});
// The same, the file's bytes gathered into a string.
std::string RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                      const GifSettings& settings, const RenderProgress& progress = {});

// "Title by Author", "Title", "by Author" or nothing, in UTF-8.
std::string SauceCaption(const ReplaySource& source);

}  // namespace ansireel

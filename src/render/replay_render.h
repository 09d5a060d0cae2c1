// A file's replay turned into what the pictures need, each from one run of
// the replay engine (the one console driver and the one music player):
// the picture at the end, frames sampled at a frame rate for the GIF, and
// the cell changes and tunes byte by byte for the web page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "render/page_recording.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"
#include "render/raster.h"
#include "replay/modem_speeds.h"
#include "replay/replay_clip.h"
#include "replay/replay_source.h"

namespace ansireel {

// Told now and then how many bytes of the file have been played.
using RenderProgress = std::function<void(uint64_t bytes_played)>;

// The cells at the end of the replay. A tall canvas never scrolls: the rows
// that scrolled off the screen stay above it, and blank rows at the bottom
// are left out, as art archives show a picture; otherwise the 80 x 25 page.
CellGrid FinalPicture(ReplaySource& source, bool tall, const RenderProgress& progress = {});

// The most rows a tall canvas keeps (160,000 dots in the VGA font): a file
// that goes on below them keeps its first rows, and its picture stays a
// size a viewer can open.
inline constexpr int kMostTallRows = 10000;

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
std::string RenderGif(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                      const GifSettings& settings, const RenderProgress& progress = {});

// The replay as the web page needs it: every byte's cell changes and every
// tune with its tones, times measured from the tune's start.
PageRecording RecordPage(ReplaySource& source, const RenderProgress& progress = {});

// "Title by Author", "Title", "by Author" or nothing, in UTF-8.
std::string SauceCaption(const ReplaySource& source);

}  // namespace ansireel

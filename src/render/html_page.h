// The self-contained web page that plays a recording in a canvas: play and
// pause, the modem speeds of `ansireel play`, a seek bar, the time, the
// title, and the tunes as square-wave tones through WebAudio once the
// reader presses play. Everything (font, palette, cell changes, tones) is
// computed here and written into the page; its script only paces bytes,
// paints cells and schedules tones, and fetches nothing.
//
// Before Play is pressed the page shows the final picture, as a poster.
// Test hooks: the address ending in #end shows the final picture at once,
// blink in its visible phase, as the PNG has it; #speaker-log writes the
// tone schedule of a whole play at the starting speed into the page, one
// "MS on HZ" / "MS off" line per change, as `ansireel play --speaker-log`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "render/byte_sink.h"
#include "render/picture_palette.h"
#include "render/psf_font.h"
#include "render/raster.h"
#include "render/replay_render.h"
#include "replay/modem_speeds.h"
#include "replay/replay_source.h"

namespace ansireel {

struct PageOptions {
  int baud = kDefaultBaud;  // the speed the page starts at; kUnpaced too
  int baud_thousandths = 0;  // and a fraction of a bit more, for a page paced to a length
  int scale = 1;            // CSS pixels a dot, drawn pixelated
  RasterStyle style;
  bool tunes = true;        // false: the tunes are left out, silent and taking no time
  // A part of the replay: from the first `from_bytes` bytes played (the
  // page they leave is its start) up to the first `to_bytes`.
  uint64_t from_bytes = 0;
  std::optional<uint64_t> to_bytes;
  std::string name;  // the file's name, the page's title without a SAUCE title
};

// The replay as a page, written to `sink` as the replay goes (its data
// deflated, so the page grows no faster than the file); a replay longer
// than kMostAnimationMs at the page's starting speed throws ReplayTooLong.
void WriteHtmlPage(ReplaySource& source, const PsfFont& font, const PicturePalette& palette,
                   const PageOptions& options, const ByteSink& sink, const RenderProgress& progress = {});

}  // namespace ansireel

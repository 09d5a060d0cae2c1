// The render options of animated outputs and videos, declared apart from
// the others:
//   --duration S    the whole output lasts S seconds, the held picture included
//   --from T        the part shown starts at T (a time, or @N: byte N)
//   --to T          and ends at T (`--to png|gif|html|mp4|webm` is not a time)
//   --hold S        the last picture shown S seconds (GIF 5, video 3)
//   --lossless      a video in yuv444p, the codec's lossless mode
//   --audio         a video's sound track even without tunes (silence)
//   --no-sound      the tunes left out (nothing waits for them)
// Times are seconds (12, 2.5), minutes and seconds (1:30), or hours too
// (1:02:03.5).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "replay/replay_clip.h"

namespace ansireel {

struct ClipArguments {
  std::optional<long long> duration_ms;
  std::optional<long long> hold_ms;
  std::optional<ReplayMark> from;
  std::optional<ReplayMark> to;
  bool lossless = false;
  bool audio = false;
  bool no_sound = false;
};

// Declares the options above, taken into `into`. `--to` is one option with
// two meanings: a value `take_kind` takes (an output kind) is the batch
// form's, any other must be a time.
void AddClipOptions(CommandLine& cli, ClipArguments& into, std::function<bool(const std::string&)> take_kind);

// What the outputs allow: `animated` (GIF, page, video), `video`. Empty, or
// the problem.
std::string CheckClipArguments(const ClipArguments& clip, bool animated, bool video, bool page);

// A time as the options spell it, in ms.
std::optional<long long> TimeArgument(const std::string& text);

// The most any of these times may be: a day.
inline constexpr long long kMostClipMs = 24LL * 3600 * 1000;
inline constexpr long long kMostHoldMs = 600 * 1000;

}  // namespace ansireel

// What the player shows about the file it plays: the row under the page
// (name, SAUCE title, author, group and date, speed, elapsed and total
// time, a bar) and the window title.
#pragma once

#include <optional>
#include <string>

#include "formats/sauce.h"

namespace ansireel {

struct PlayProgress {
  std::string name;  // the file's name without its directory (UTF-8)
  const SauceRecord* sauce = nullptr;
  int baud = 0;
  bool paused = false;
  long long elapsed_ms = 0;
  std::optional<long long> total_ms;  // unknown for a pipe
  double done = 0;                    // 0 to 1
};

// 80 code page 437 codes.
std::string ProgressRow(const PlayProgress& progress);
// UTF-8: "NAME - TITLE - ansireel".
std::string WindowTitle(const std::string& name, const SauceRecord* sauce);
// A SAUCE date, CCYYMMDD, as 1996-04-01; anything else as written.
std::string DateText(const std::string& date);
// The last part of a path: what the row and the title call the file.
std::string FileNameOf(const std::string& path);
// "1:05", "12:00:01".
std::string ClockText(long long ms);

}  // namespace ansireel

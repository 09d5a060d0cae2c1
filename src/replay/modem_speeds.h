// The speeds a replay steps through, slowest first, unpaced last (the
// default speed, kDefaultBaud, is the timeline's).
#pragma once

#include <array>

#include "replay/replay_timeline.h"

namespace ansireel {

inline constexpr int kSlowestBaud = 300;
inline constexpr int kFastestBaud = 115200;
inline constexpr std::array<int, 9> kModemSpeeds = {300, 1200, 2400, 9600, 14400, 28800, 57600, 115200, kUnpaced};

// The next speed up or down the list from any speed (one between two steps
// goes to the nearer step in that direction); the ends stay.
int FasterSpeed(int baud);
int SlowerSpeed(int baud);

}  // namespace ansireel

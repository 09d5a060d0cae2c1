// How long a file plays, tunes included: found before it plays by a replay
// of the whole file on a virtual clock with no pacing, where the time that
// passes is the tunes' alone. The bytes' own time follows from the speed.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "replay/replay_source.h"

namespace ansireel {

class PlayLength {
 public:
  // Replays `source` from its start to its end (and rewinds it), when
  // `music` (without, the tunes take no time and the file's size says it
  // all). Nullopt for a pipe, or a file too large to go through twice at
  // start.
  static std::optional<PlayLength> Of(ReplaySource& source, bool music);

  // The whole file at `baud` (kUnpaced: the tunes alone).
  long long TotalMs(int baud) const;
  // The tunes that have not begun once `bytes_played` bytes are played.
  long long TunesLeftMs(uint64_t bytes_played) const;

 private:
  uint64_t bytes_ = 0;
  long long tunes_ms_ = 0;
  // Where each tune begins, in content bytes, and the tunes' time before
  // it ends.
  std::vector<std::pair<uint64_t, long long>> tune_ends_;
};

}  // namespace ansireel

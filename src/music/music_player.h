// The music string player: sounds a tune in the ANSI music macro language
// (notes A-G with sharps, flats, lengths and dots, N notes, pauses, octave,
// tempo and articulation) on the speaker, blocking until the last note has
// ended. Tempo, note length, articulation and octave carry over from one
// tune to the next until the player is reset.
#pragma once

#include <cstddef>
#include <string_view>

#include "music/player_state.h"
#include "pc/pc_console.h"

namespace ansireel {

// No single pause of a tune is longer than this (the 16-bit milliseconds of
// the PC's pause), and a character starts at most one note: its sounding
// and its silence. So no tune takes longer than MusicTimeBoundMs of its length.
inline constexpr int kLongestPauseMs = 65535;
constexpr long long MusicTimeBoundMs(size_t tune_length) {
  return 2LL * kLongestPauseMs * static_cast<long long>(tune_length + 1);
}

// Octave 4, normal articulation, quarter notes, tempo 120.
void ResetPlayer(MusicPlayerState& player);

// Plays `tune` and leaves the speaker off. Unknown characters are skipped;
// nothing in a tune can fail.
void PlayMusicString(PcConsole& pc, MusicPlayerState& player, std::string_view tune);

}  // namespace ansireel

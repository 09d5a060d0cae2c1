// The music string player: sounds a tune in the ANSI music macro language
// (notes A-G with sharps, flats, lengths and dots, N notes, pauses, octave,
// tempo and articulation) on the speaker, blocking until the last note has
// ended. Tempo, note length, articulation and octave carry over from one
// tune to the next until the player is reset.
#pragma once

#include <string_view>

#include "music/player_state.h"
#include "platform/pc_console.h"

namespace ansireel {

// Octave 4, normal articulation, quarter notes, tempo 120.
void ResetPlayer(MusicPlayerState& player);

// Plays `tune` and leaves the speaker off. Unknown characters are skipped;
// nothing in a tune can fail.
void PlayMusicString(PcConsole& pc, MusicPlayerState& player, std::string_view tune);

}  // namespace ansireel

// The speaker frequencies of the 84 notes the player knows: seven octaves of
// twelve semitones, C to B. Octave 2 holds middle C; every other octave is
// the octave-2 value doubled or halved as often as needed, cut to whole Hz.
#pragma once

#include <array>
#include <cstdint>

namespace ansireel {

inline constexpr int kNoteCount = 84;
inline constexpr int kSemitonesPerOctave = 12;
inline constexpr int kHighestOctave = 6;

// clang-format off
inline constexpr std::array<uint16_t, kNoteCount> kNoteFrequencies = {
//   C     C#    D     D#    E     F     F#    G     G#    A     A#    B
    65,   69,   73,   78,   82,   87,   92,   98,  104,  110,  116,  123,   // octave 0
   131,  139,  147,  156,  165,  175,  185,  196,  208,  220,  233,  247,   // octave 1
   262,  278,  294,  312,  330,  350,  370,  392,  416,  440,  466,  494,   // octave 2
   524,  556,  588,  624,  660,  700,  740,  784,  832,  880,  932,  988,   // octave 3
  1048, 1112, 1176, 1248, 1320, 1400, 1480, 1568, 1664, 1760, 1864, 1976,   // octave 4
  2096, 2224, 2352, 2496, 2640, 2800, 2960, 3136, 3328, 3520, 3728, 3952,   // octave 5
  4192, 4448, 4704, 4992, 5280, 5600, 5920, 6272, 6656, 7040, 7456, 7904,   // octave 6
};
// clang-format on

namespace note_table_check {
// Every octave is the octave-2 row scaled by a power of two and truncated.
constexpr bool FollowsOctaveTwo() {
  for (int index = 0; index < kNoteCount; ++index) {
    const int octave = index / kSemitonesPerOctave;
    const int base = kNoteFrequencies[2 * kSemitonesPerOctave + index % kSemitonesPerOctave];
    const int expected = octave >= 2 ? base << (octave - 2) : base >> (2 - octave);
    if (kNoteFrequencies[index] != expected) return false;
  }
  return true;
}
static_assert(FollowsOctaveTwo());
}  // namespace note_table_check

// The frequency of a note index, 12 x octave + semitone; 0 (no tone) for an
// index outside the table.
constexpr int NoteFrequency(int index) { return index >= 0 && index < kNoteCount ? kNoteFrequencies[index] : 0; }

}  // namespace ansireel

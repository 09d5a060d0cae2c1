// The rules by which the music editor builds its tune: starting a tune,
// appending notes, keeping the octave and duration in the string in step
// with the defaults, erasing the last note, and the edit-mode keys that
// change the string in place. They change only the editor state.
#pragma once

#include <cstdint>
#include <string_view>

#include "music_editor/music_editor_state.h"

namespace ansireel {

// "MFMN" and the octave command: what every tune starts with.
inline constexpr int kOpeningLength = 6;
// A tune longer than this is trimmed before it can be written.
inline constexpr int kLongestTune = 48;
// musicString shows from this screen column, so the character under the
// edit cursor is at position editColumn - 19.
inline constexpr int kTuneColumnOffset = 19;
// The articulation letter of the opening, the leftmost the edit cursor goes.
inline constexpr int kArticulationColumn = 23;

// Fields of a fresh tune (the screen is not touched).
void StartTuneFields(MusicEditorState& st);

// Appends to musicString, which keeps at most 255 characters.
void AppendToTune(MusicEditorState& st, std::string_view text);

// The note for letter A-G at the default length, sharp or flat when one is
// pending; noteText becomes the same note as a tune of its own. Gives the
// message for row 17 ("Sharp OFF", "Flat  OFF") or an empty one.
std::string_view BuildNote(MusicEditorState& st, char letter);

// Writes a changed default octave into the tune (replacing an octave
// command at its end) and sets durationText from the duration.
void SyncOctaveAndDuration(MusicEditorState& st);

// Backspace: removes the last note, accidental, dot, octave shift, pause or
// octave command, never the opening.
void EraseLastNote(MusicEditorState& st);

// One key of edit mode (upper-cased; 0 and the scan code for an extended
// key) other than Space, Esc and Return.
void ApplyEditKey(MusicEditorState& st, uint8_t key, uint8_t scan_code);

}  // namespace ansireel

// What the music editor shows: its full-screen layout, written straight
// into the text page in the direct colours (never through CON or into the
// art file).
#pragma once

#include <string_view>

#include "core/editor.h"

namespace ansireel {

// Text at a column and row, cut at column 80 so that nothing wraps onto the
// next row; nothing at all when the column is off the screen.
void MusicWriteAt(Editor& ed, int column, int row, std::string_view text);

// The whole layout of a fresh tune (the screen is already cleared).
void DrawMusicScreen(Editor& ed);
// "Last String =", the last string, and the tune on row 19.
void RedisplayMusic(Editor& ed);
// The tune on row 19 after clearing `blanks` columns from column 20.
void ShowMusicString(Editor& ed, int blanks);
void ShowCreditLine(Editor& ed);
// The octave line on row 21; after an extended key it has one more blank in
// front.
void ShowOctaveLine(Editor& ed, bool after_extended_key);
void ShowDurationLine(Editor& ed);
// "Sharp ON ", "Sharp OFF", "Flat  ON ", "Flat  OFF" on row 17.
void ShowAccidental(Editor& ed, std::string_view text);

}  // namespace ansireel

// The art stream writer: every character that reaches the canvas goes into
// the art file with the cursor positions, colour forms and line breaks it
// needs, and to the display stream ("CON"), which paints it.
#pragma once

#include <string_view>

#include "core/editor.h"

namespace ansireel {

inline constexpr int kLineBudget = 55;
inline constexpr char kEsc = '\x1B';

// Raw writes, for the features that write sequences of their own. Neither
// counts anything in lineByteCount.
void ArtWrite(Editor& ed, std::string_view bytes);
void DisplayWrite(Editor& ed, std::string_view bytes);
void DisplayWrite(Editor& ed, uint8_t byte);

// Two digits with a leading zero, as cursor positions write numbers.
std::string TwoDigits(int n);
// ESC "[" RR ";" CC "H".
std::string CursorPositionForm(int column, int row);
// The art-file colour form of a mode (Normal, Bold, Blink, Reverse); empty
// for any other mode.
std::string ColourForm(int mode, int foreground, int background);

// A line break when lineByteCount has reached 55; the count becomes 3.
void CheckLineLength(Editor& ed);
void EmitCursorTo(Editor& ed, int column, int row);
void EmitColours(Editor& ed, int mode, int foreground, int background);
void SetDisplayColours(Editor& ed, int mode, int foreground, int background);
void EmitCharacter(Editor& ed);
void EmitCharacterAt(Editor& ed);
void CommitArtFile(Editor& ed);
void FinishArtFile(Editor& ed);

}  // namespace ansireel

// Rows 24 and 25: the status line and the character strip.
#pragma once

#include "core/editor.h"

namespace ansireel {

void RedrawStatusLine(Editor& ed);
void RedrawCharacterStrip(Editor& ed);
void SetForegroundName(Editor& ed);
// The coordinates field at column 30 of row 24: column, two blanks, row,
// then `trailing_blanks` blanks, through the display stream.
void WriteCoordinates(Editor& ed, int trailing_blanks = 2);
void SetBackgroundName(Editor& ed);

// The selected character code, stripStart + 40 taken modulo 256.
inline uint8_t SelectedCharacter(const Editor& ed) { return static_cast<uint8_t>((ed.st.stripStart + 40) & 0xFF); }
// Makes `code` the selected character: stripStart = code - 40, strip redrawn.
void SelectCharacter(Editor& ed, uint8_t code);
// F-9 to F-12, Alt-F9 and Alt-F10; false for any other scan code.
bool CharacterStripKey(Editor& ed, uint8_t scan_code);

// "BLACK   ", "RED     ", ... by colour in ANSI order.
const char* BackgroundNameOf(int colour);

}  // namespace ansireel

// The font loop and the two ways of stamping a glyph at the cursor. Every
// cell goes through EmitCharacterAt in the colours in force, so a stamped
// letter is recorded exactly as if it had been typed cell by cell.
#pragma once

#include "core/editor.h"
#include "letter_fonts/font_descriptor.h"

namespace ansireel {

// The font's key loop: the banner on row 25, then glyph keys, Return, Tab,
// Space and the extended keys until Backspace; the character strip comes
// back on the way out.
void RunFont(Editor& ed, const FontDescriptor& font);

// Writes every row of a letter glyph, blanks included, from the cursor; the
// cursor ends on the glyph's top row, moved right by the advance.
void StampLetterGlyph(Editor& ed, const FontDescriptor& font, const Glyph& glyph);
// Writes only the strokes of an overlay glyph; the cells between them keep
// what the canvas has. The cursor ends as for a letter glyph.
void StampOverlayGlyph(Editor& ed, const FontDescriptor& font, const Glyph& glyph);
// Writes rowBuffer from the cursor; the column ends where it started.
void StampRow(Editor& ed);

// One blink cycle of the glyph box's corner marks (100 ms), on the text
// page only: nothing reaches the art file or the display stream.
void BoxCursor(Editor& ed, int rows, int columns, int index);

// Return inside the font: a new line of letters, scrolling the picture in
// scrolling mode when a scrolling font is at its row limit.
void FontReturn(Editor& ed, const FontDescriptor& font);

// The user-character font's runs: 2, 3, 4 and 5 copies of the selected
// character.
void RebuildUserRuns(Editor& ed);

}  // namespace ansireel

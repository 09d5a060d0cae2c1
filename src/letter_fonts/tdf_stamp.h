// Drawing with a TheDraw font: its glyphs stamped at the cursor through the
// art stream, as the built-in fonts' are, so a logo replays letter by
// letter and needs nothing of the font afterwards.
#pragma once

#include "core/editor.h"
#include "formats/tdf_font.h"

namespace ansireel {

// Writes the glyph's cells from the cursor, cut at column 80 and row 23: a
// colour font's in their own colours (colour forms as the art stream writes
// them), a block or outline font's in the pen colours. A row shorter than
// the glyph leaves the cells after it alone. The cursor is left where it
// was. False when no cell changed.
bool StampTdfGlyph(Editor& ed, const TdfFont& font, const TdfGlyph& glyph, int outline_style);

// The font's key loop, with the font and style in ed.tdf: letters stamp
// their glyphs and move right (a missing one beeps as column 80 does),
// Space moves right, Return steps down by the font's height, Tab is Bold,
// the colour and cursor keys work, Undo takes back the last letter and puts
// the cursor where it began; Backspace leaves. True when it was left for the
// font browser (its key), to take another font.
bool RunTdfFont(Editor& ed);

}  // namespace ansireel

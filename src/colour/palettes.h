// The four palettes (Alt-A, Alt-C, Alt-S, Alt-D): a screen of colours shown
// over the canvas, a cell of it picked with the cursor.
#pragma once

#include "core/editor.h"

namespace ansireel {

void AllColoursPalette(Editor& ed);           // Alt-A
void AllColoursCharacterPalette(Editor& ed);  // Alt-C
void SolidColoursPalette(Editor& ed);         // Alt-S
void DitheredPalettes(Editor& ed);            // Alt-D

}  // namespace ansireel

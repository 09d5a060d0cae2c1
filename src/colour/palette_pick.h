// Picking a cell on a palette screen: a blinking cursor moved over the
// shown screen, Return takes the colours of the cell under it.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

enum class PickEnd { kPicked, kEscaped, kAltD };

// The palette is already on the screen. Return: palettePicked, cellAttribute,
// the colours, the mode and its text from the cell under the palette cursor,
// which stays on that cell. Esc: paletteEscaped, nothing else changed. Alt-D:
// nothing changed.
PickEnd PickFromPalette(Editor& ed);

// The character under the palette cursor becomes the selected one. Only
// stripStart changes: the strip is redrawn when the canvas comes back.
void TakePaletteCharacter(Editor& ed);

}  // namespace ansireel

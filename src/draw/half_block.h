// Half-block mode: each cell is two pixels, an upper and a lower half, drawn
// with ▀ ▄ █ by a pen that moves half a cell at a time vertically.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// Alt-X: the mode loop (the dispatcher commits before and after).
void HalfBlockMode(Editor& ed);

inline constexpr uint8_t kUpperHalf = 223;  // ▀
inline constexpr uint8_t kLowerHalf = 220;  // ▄
inline constexpr uint8_t kFullBlock = 219;  // █

// The pen's character Y at the cursor cell: plainly in hard write, merged
// with the cell's block otherwise, nothing with draw mode off. The cursor
// position is recorded in every case.
void WriteHalfBlock(Editor& ed, uint8_t y);
// The pen's half block Y over a cell holding `in_cell` with the given
// attribute, keeping the colour of the half Y leaves dark.
void MergeHalfBlock(Editor& ed, uint8_t y, uint8_t in_cell, uint8_t cell_attribute);
// Y in the pen foreground over background `background` (ANSI order), then
// the pen colours back, to the display and the art file.
void HalfBlockColourVariant(Editor& ed, uint8_t y, int background);
// One pass of the mode's cursor animation; the screen only.
void HalfBlockBlink(Editor& ed);

}  // namespace ansireel

// The whole-canvas fills (Alt-W from a palette cell, Alt-N at random) and
// what they share: the overwrite question and the recording of 23 full rows.
#pragma once

#include <cstdint>
#include <functional>

#include "core/editor.h"

namespace ansireel {

void WholeScreenFill(Editor& ed);   // Alt-W (the dispatcher commits after)
void NettleRandomFill(Editor& ed);  // Alt-N (the dispatcher commits after)

// Opens the overlay and asks before the canvas is lost; the pseudo-random
// source runs once per pass while the question waits. Only Y (or y) is yes;
// on no the canvas is back and the overlay closed.
bool ConfirmOverwrite(Editor& ed);

// Rows 1 to 23, top to bottom: each row's cursor position into the art file,
// then its 80 cells, painted straight into the page with `attribute` and
// recorded. `next_character` gives the cells in that order.
void RecordFillRows(Editor& ed, const std::function<uint8_t()>& next_character, uint8_t attribute);

// Closes the overlay over the filled canvas: the cursor back, every canvas
// row in use, and rows 24 and 25 as they were before the question.
void EndFill(Editor& ed);

}  // namespace ansireel

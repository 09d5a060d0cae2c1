// Characters the console cannot draw (pc/console_controls.h) never
// reach the canvas: a key that would draw one draws nothing, beeps, and
// row 24 says why until the status line is redrawn.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// The editor's short beep (2650 Hz for 10 ms): a key refused, the cursor
// at the row's end.
void Beep(PcConsole& pc);

// True when `character` can be drawn; otherwise the refusal, and false.
bool DrawableOrRefused(Editor& ed, uint8_t character);
// The same for the selected character.
bool SelectedDrawableOrRefused(Editor& ed);

}  // namespace ansireel

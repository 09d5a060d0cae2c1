// Draw mode follows ScrollLock: the shift-state poll of the idle loop, which
// the half-block mode's own loop runs too.
#pragma once

#include "core/editor.h"

namespace ansireel {

// Reads the shift state; draw mode, its status text and the commit (a
// stroke ends) when ScrollLock changes.
void PollShiftState(Editor& ed);

}  // namespace ansireel

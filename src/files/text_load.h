// Loading a text file onto the canvas (Alt-T), on the screen only.
#pragma once

#include "core/editor.h"

namespace ansireel {

void LoadTextFile(Editor& ed);  // Alt-T

}  // namespace ansireel

// The two fonts menus, shown over the canvas until a key.
#pragma once

#include "core/editor.h"

namespace ansireel {

void ShowFontsMenu(Editor& ed);         // Alt-F
void ShowOverlayFontsMenu(Editor& ed);  // Alt-O

}  // namespace ansireel

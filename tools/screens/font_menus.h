// The two font menus, painted from the font menu layout with every sample
// stamped from the fonts' own glyph tables as the screens are crunched.
#pragma once

#include "screen_image.h"

namespace ansireel::screens_tool {

ScreenImage FontsMenu();         // rows 1 to 23: the status line and strip stay
ScreenImage OverlayFontsMenu();  // rows 1 to 25

}  // namespace ansireel::screens_tool

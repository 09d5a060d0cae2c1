// The built-in screens, stored crunched.
#pragma once

#include "screens/crunched.h"

namespace ansireel {

// Byte offset of the exit prompt: cell 324, row 5, column 5.
inline constexpr int kExitScreenOffset = 648;
inline constexpr int kDitheredPaletteCount = 8;

CrunchedScreen TitleScreen();
CrunchedScreen MainMenuScreen();
CrunchedScreen HelpPage1Screen();
CrunchedScreen HelpPage2Screen();
CrunchedScreen ExitScreen();
CrunchedScreen AllColoursPaletteScreen();
CrunchedScreen SolidColoursPaletteScreen();
// 0 to 7, in the order Alt-D steps through them: black, white, red, green,
// brown, cyan, blue, magenta.
CrunchedScreen DitheredPaletteScreen(int index);
CrunchedScreen FontsMenuScreen();
CrunchedScreen OverlayFontsMenuScreen();

}  // namespace ansireel

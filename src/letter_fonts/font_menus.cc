// The two font menus: shown until a key is waiting, which the main loop then
// carries out on the restored canvas, so a font's key opens that font.
#include "letter_fonts/font_menus.h"
#include "screens/overlay.h"
#include "screens/screens.h"

namespace ansireel {

void ShowFontsMenu(Editor& ed) { ShowMenuScreen(ed, FontsMenuScreen()); }
void ShowOverlayFontsMenu(Editor& ed) { ShowMenuScreen(ed, OverlayFontsMenuScreen()); }

}  // namespace ansireel

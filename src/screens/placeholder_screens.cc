// Stand-ins for the built-in screens whose artwork does not exist yet.
#include "screens/screens.h"

namespace ansireel {

CrunchedScreen MainMenuScreen() { return {}; }
CrunchedScreen HelpPage1Screen() { return {}; }
CrunchedScreen HelpPage2Screen() { return {}; }
CrunchedScreen FontsMenuScreen() { return {}; }
CrunchedScreen OverlayFontsMenuScreen() { return {}; }

}  // namespace ansireel

// Stand-ins for the built-in screens whose artwork does not exist yet.
#include "screens/screens.h"

namespace ansireel {

CrunchedScreen FontsMenuScreen() { return {}; }
CrunchedScreen OverlayFontsMenuScreen() { return {}; }

}  // namespace ansireel

// Font menus not built yet.
#include "core/features.h"

namespace ansireel {

void ShowFontsMenu(Editor& ed) { FeatureNotBuilt(ed, "fonts menu"); }
void ShowOverlayFontsMenu(Editor& ed) { FeatureNotBuilt(ed, "overlay fonts menu"); }

}  // namespace ansireel

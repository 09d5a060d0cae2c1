// Screens not built yet.
#include "core/features.h"

namespace ansireel {

void ShowMainMenu(Editor& ed) { FeatureNotBuilt(ed, "main menu"); }
void ShowHelpPages(Editor& ed) { FeatureNotBuilt(ed, "help pages"); }

}  // namespace ansireel

// File features not built yet.
#include "core/features.h"

namespace ansireel {

void LoadTextFile(Editor& ed) { FeatureNotBuilt(ed, "text load"); }

}  // namespace ansireel

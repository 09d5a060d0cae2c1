// Music not built yet.
#include "core/features.h"

namespace ansireel {

void OpenMusicEditor(Editor& ed) { FeatureNotBuilt(ed, "music editor"); }

}  // namespace ansireel

// Drawing tools not built yet.
#include "core/features.h"

namespace ansireel {

// These bodies leave the scan code and line set unnamed because they do not read them; a key
// dispatched to one ends in a FeatureNotBuilt call with that tool's label.
void HalfBlockMode(Editor& ed) { FeatureNotBuilt(ed, "half-block mode"); }
void DrawLineStep(Editor& ed, uint8_t, LineSet) { FeatureNotBuilt(ed, "line drawing"); }
void DrawAnyDirection(Editor& ed, uint8_t) { FeatureNotBuilt(ed, "all-direction drawing"); }
void DrawCrosshair(Editor& ed) { FeatureNotBuilt(ed, "crosshair cursor"); }
void RowMacro(Editor& ed, uint8_t) { FeatureNotBuilt(ed, "row macros"); }
void RepeatMacro(Editor& ed, uint8_t) { FeatureNotBuilt(ed, "repeat macros"); }
void InsertSelected(Editor& ed) { FeatureNotBuilt(ed, "Insert"); }

}  // namespace ansireel

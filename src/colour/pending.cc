// Colour tools not built yet.
#include "core/features.h"

namespace ansireel {

// The four palettes and NettleRandomFill also have full bodies in palettes.cc and random_fill.cc.
// A program can link only one definition of each, so a stub cannot stay beside its tool.
void AllColoursPalette(Editor& ed) { FeatureNotBuilt(ed, "all-colours palette"); }
void AllColoursCharacterPalette(Editor& ed) { FeatureNotBuilt(ed, "all-colours palette with character"); }
void SolidColoursPalette(Editor& ed) { FeatureNotBuilt(ed, "solid colours palette"); }
void DitheredPalettes(Editor& ed) { FeatureNotBuilt(ed, "dithered palettes"); }
void WholeScreenFill(Editor& ed) { FeatureNotBuilt(ed, "whole-screen fill"); }
void NettleRandomFill(Editor& ed) { FeatureNotBuilt(ed, "random fill"); }

}  // namespace ansireel

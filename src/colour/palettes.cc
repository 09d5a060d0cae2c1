// The palette keys: Alt-A, Alt-C, Alt-S and the Alt-D round of the eight
// dithered palettes. Picking changes the state only; the art file hears of
// it with the next character drawn.
#include "colour/palette_pick.h"
#include "colour/palettes.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "screens/crunched.h"
#include "screens/overlay.h"
#include "screens/screens.h"

namespace ansireel {

namespace {

const char* const kDitheredPrompt = " Press ALT-D to Change Palette Color, Return to Select ";

PickEnd ShowAndPick(Editor& ed, const CrunchedScreen& palette) {
  ShowCrunchedScreen(ed.pc.screen(), palette, 0);
  return PickFromPalette(ed);
}

}  // namespace

void AllColoursPalette(Editor& ed) {
  EnterOverlay(ed);
  ShowAndPick(ed, AllColoursPaletteScreen());
  ReturnFromOverlay(ed);
}

void AllColoursCharacterPalette(Editor& ed) {
  EnterOverlay(ed);
  if (ShowAndPick(ed, AllColoursPaletteScreen()) == PickEnd::kEscaped) {
    ReturnFromOverlay(ed);
    return;
  }
  TakePaletteCharacter(ed);
  ReturnFromOverlay(ed);
  RedrawStatusLine(ed);
}

void SolidColoursPalette(Editor& ed) {
  EnterOverlay(ed);
  if (ShowAndPick(ed, SolidColoursPaletteScreen()) != PickEnd::kEscaped) TakePaletteCharacter(ed);
  ReturnFromOverlay(ed);
}

void DitheredPalettes(Editor& ed) {
  EnterOverlay(ed);
  ed.colour.palettePicked = false;
  // The dithered palettes end above row 23, so the prompt stays in view.
  ed.pc.MoveCursor(10, 23);
  ed.pc.WriteDirect(kDitheredPrompt);
  for (int i = 0; i < kDitheredPaletteCount; ++i) {
    const PickEnd end = ShowAndPick(ed, DitheredPaletteScreen(i));
    if (end == PickEnd::kPicked) TakePaletteCharacter(ed);
    if (end != PickEnd::kAltD) break;
  }
  ReturnFromOverlay(ed);
}

}  // namespace ansireel

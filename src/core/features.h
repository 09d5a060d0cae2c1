// The entry points the key dispatch calls in the feature subsystems. Each
// runs to completion (possibly with a key loop of its own) and returns to the
// main loop.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// Colour tools (palettes and fills).
void AllColoursPalette(Editor& ed);           // Alt-A
void AllColoursCharacterPalette(Editor& ed);  // Alt-C
void SolidColoursPalette(Editor& ed);         // Alt-S
void DitheredPalettes(Editor& ed);            // Alt-D
void WholeScreenFill(Editor& ed);             // Alt-W (the dispatcher commits after)
void NettleRandomFill(Editor& ed);            // Alt-N (the dispatcher commits after)

// Drawing tools.
void HalfBlockMode(Editor& ed);  // Alt-X: the mode loop (the dispatcher commits before and after)
enum class LineSet { kSingle, kDouble };
void DrawLineStep(Editor& ed, uint8_t scan_code, LineSet set);  // ScrollLock on, line character selected
void DrawAnyDirection(Editor& ed, uint8_t scan_code);           // ScrollLock on, scan code above 58
void DrawCrosshair(Editor& ed);                                 // one pass of the draw-mode cursor
// Alt-1, Alt-2, Alt-4, Alt-0, Alt--, Alt-= (scan 120, 121, 123, 129, 130, 131).
void RowMacro(Editor& ed, uint8_t scan_code);
// Shift-F1, Shift-F2, Shift-F3, Shift-F8 (84, 85, 86, 91).
void RepeatMacro(Editor& ed, uint8_t scan_code);
void InsertSelected(Editor& ed);  // Insert (82)

// Fonts. True when the scan code opens a font (ScrollLock off).
bool IsFontKey(uint8_t scan_code);
void RunFontForKey(Editor& ed, uint8_t scan_code);  // the dispatcher commits after
void OpenFontBrowser(Editor& ed);  // the Fonts key (Ctrl-A t): TheDraw fonts (the dispatcher commits after)

// Screens.
void ShowMainMenu(Editor& ed);          // Alt-M
void ShowFontsMenu(Editor& ed);         // Alt-F
void ShowOverlayFontsMenu(Editor& ed);  // Alt-O
void ShowHelpPages(Editor& ed);         // Alt-H (the dispatcher commits before)

// Files.
void LoadTextFile(Editor& ed);  // Alt-T

// Music: after Alt-6, Alt-7, Alt-8. The whole visit, overlay included.
void OpenMusicEditor(Editor& ed);

}  // namespace ansireel

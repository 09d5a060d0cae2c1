// Showing a built-in screen over the canvas and giving the canvas back
// untouched.
#pragma once

#include "core/editor.h"
#include "screens/crunched.h"

namespace ansireel {

void ShowMainMenu(Editor& ed);   // Alt-M
void ShowHelpPages(Editor& ed);  // Alt-H (the dispatcher commits before)

// Takes down any screen shown after EnterOverlay: the page as it was, rows
// 24 and 25 repainted from the state the overlay left (a palette may have
// changed the colours or the character), the cursor and highest row back.
void ReturnFromOverlay(Editor& ed);

// A menu: shown until a key is waiting. The key is left for the main loop,
// which carries it out as a command on the restored canvas.
void ShowMenuScreen(Editor& ed, const CrunchedScreen& screen);

}  // namespace ansireel

// The cursor, the highest row, the screen snapshot and the overlay pair.
#pragma once

#include "core/editor.h"

namespace ansireel {

// MoveCursor to the editor cursor, remember it as synced, recompute the cell
// index; raise highestRow to the cursor row.
void SyncCursor(Editor& ed);
// The same, but highestRow goes up by exactly one when below the cursor row.
void SyncCursorStep(Editor& ed);
// Column into 1-80, row into 1-23, then SyncCursor.
void ClampCursor(Editor& ed);

void SaveScreen(Editor& ed);
void RestoreScreen(Editor& ed);
// Remembers the hardware cursor and highestRow, and saves the screen.
void EnterOverlay(Editor& ed);
// Cursor and highestRow back as EnterOverlay found them (the screen is not
// restored here).
void LeaveOverlay(Editor& ed);
// What an overlay left on the screen is the canvas now (a text load): nothing
// saved is put back, not even by a hang-up.
void ForgetOverlay(Editor& ed);

}  // namespace ansireel

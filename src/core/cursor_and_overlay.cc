/*
 * Keeps the hardware cursor, the synced position and the cell index in step with the editor
 * cursor, and brackets overlays with a saved screen, cursor and highest row. An overlay's way out
 * is RestoreScreen, if the canvas is wanted back, and then LeaveOverlay.
 */
#include "core/cursor_and_overlay.h"

namespace ansireel {

namespace {

void Sync(Editor& ed) {
  EditorState& st = ed.st;
  ed.pc.MoveCursor(st.cursorColumn, st.cursorRow);
  st.syncedColumn = st.cursorColumn;
  st.syncedRow = st.cursorRow;
  // Counts from 0 along the rows: column 1 of row 1 is 0, column 80 of row 23 is 22 * 80 + 79 =
  // 1839.
  st.cellIndex = static_cast<int16_t>((st.cursorRow - 1) * kColumns + (st.cursorColumn - 1));
}

}  // namespace

void SyncCursor(Editor& ed) {
  Sync(ed);
  if (ed.st.cursorRow > ed.st.highestRow) ed.st.highestRow = ed.st.cursorRow;
}

void SyncCursorStep(Editor& ed) {
  Sync(ed);
  if (ed.st.cursorRow > ed.st.highestRow) ++ed.st.highestRow;
}

void ClampCursor(Editor& ed) {
  EditorState& st = ed.st;
  if (st.cursorColumn < 1) st.cursorColumn = 1;
  if (st.cursorColumn > kColumns) st.cursorColumn = kColumns;
  if (st.cursorRow < 1) st.cursorRow = 1;
  if (st.cursorRow > kLastCanvasRow) st.cursorRow = kLastCanvasRow;
  SyncCursor(ed);
}

void SaveScreen(Editor& ed) {
  ed.snapshot = ed.pc.screen().page();
  ed.snapshotHeld = true;
}

void RestoreScreen(Editor& ed) {
  ed.pc.screen().page() = ed.snapshot;
  ed.snapshotHeld = false;
}

void EnterOverlay(Editor& ed) {
  ed.st.savedColumn = static_cast<int16_t>(ed.pc.CursorColumn());
  ed.st.savedRow = static_cast<int16_t>(ed.pc.CursorRow());
  SaveScreen(ed);
  ed.st.savedHighestRow = ed.st.highestRow;
  ed.overlayEntered = true;
}

void LeaveOverlay(Editor& ed) {
  ed.st.cursorColumn = ed.st.savedColumn;
  ed.st.cursorRow = ed.st.savedRow;
  SyncCursorStep(ed);
  ed.pc.MoveCursor(ed.st.cursorColumn, ed.st.cursorRow);
  // Has to follow SyncCursorStep, which may just have raised highestRow for the restored cursor
  // row.
  ed.st.highestRow = ed.st.savedHighestRow;
  // Whatever the overlay left on the screen is now the screen.
  ed.snapshotHeld = false;
  ed.overlayEntered = false;
}

void ForgetOverlay(Editor& ed) {
  ed.snapshotHeld = false;
  ed.overlayEntered = false;
}

}  // namespace ansireel

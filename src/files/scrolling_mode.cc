#include "files/scrolling_mode.h"

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "files/text_companion.h"

namespace ansireel {

void CaptureTopRow(Editor& ed) {
  ed.textCompanion.Write(CompanionLine(ed, 1));
  ed.st.cursorColumn = 1;
  SyncCursor(ed);
}

void ScrollScreenUp(Editor& ed) {
  ForgetHistory(ed);  // the rows that leave are in the text companion already
  ed.art.ScrollStep();
  SyncCursor(ed);
  EmitCurrentColours(ed);
  // The strip scrolled up into row 24, and the status line does not cover
  // every column of it: the row starts blank.
  ed.pc.screen().ClearToEndOfRow(CellIndexOf(1, kStatusRow), 0x07);
  RedrawStatusLine(ed);
  RedrawCharacterStrip(ed);
  ed.art.CheckLineLength();
}

void ScrollStep(Editor& ed) {
  CaptureTopRow(ed);
  ++ed.st.scrollCount;
  ScrollScreenUp(ed);
}

void ToggleScrollingMode(Editor& ed) { ed.st.scrollingMode = !ed.st.scrollingMode; }

}  // namespace ansireel

// Alt-W: the whole canvas in one palette cell's character and colours. The
// picked colours serve the fill only; the user's own come back after it.
#include "colour/fills.h"
#include "colour/palette_pick.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/status_line.h"
#include "screens/crunched.h"
#include "screens/screens.h"

namespace ansireel {

void WholeScreenFill(Editor& ed) {
  EditorState& st = ed.st;
  const int16_t foreground = st.foreground;
  const int16_t background = st.background;
  const int16_t mode = st.attributeMode;
  if (!ConfirmOverwrite(ed)) return;
  ShowCrunchedScreen(ed.pc.screen(), AllColoursPaletteScreen(), 0);
  // Alt-D ends the pick without a choice, so it ends the fill as Esc does.
  if (PickFromPalette(ed) != PickEnd::kPicked) {
    RestoreScreen(ed);
    LeaveOverlay(ed);
    return;
  }
  const uint8_t fill = ed.pc.GetCell(st.cellIndex).character;
  if (!DrawableOrRefused(ed, fill)) {
    RestoreScreen(ed);
    LeaveOverlay(ed);
    return;
  }
  st.stripStart = static_cast<int16_t>(fill - 40);
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);

  const bool bold = st.cellAttribute % 16 >= 8;
  ed.art.FillColourForm(bold ? kModeBold : kModeNormal, st.foreground, st.background);
  RecordFillRows(
      ed, [fill] { return fill; }, st.cellAttribute);
  EndFill(ed);

  st.foreground = foreground;
  st.background = background;
  st.attributeMode = mode;
  SetForegroundName(ed);
  SetBackgroundName(ed);
  st.attributeText = st.attributeMode == kModeBold ? "BOLD       " : "Normal    ";
  EmitCurrentColours(ed);
  ed.art.CheckLineLength();
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
}

}  // namespace ansireel

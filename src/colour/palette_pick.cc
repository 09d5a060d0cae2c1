#include "colour/palette_pick.h"

#include "colour/colour_keys.h"
#include "core/cursor_and_overlay.h"
#include "core/cursor_keys.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

constexpr int kStartColumn = 33;
constexpr int kStartRow = 12;
constexpr int kBlinkStepMs = 30;

// The palette cursor: the cell's attribute shifted twice, then itself. A
// key ends the blink at once, the cell itself again.
void BlinkCell(Editor& ed) {
  const int index = ed.st.cellIndex;
  const Cell cell = ed.pc.GetCell(index);
  for (int shift : {127, 2}) {
    ed.pc.PutCell(index, cell.character, static_cast<uint8_t>(cell.attribute + shift));
    if (ed.pc.PauseUntilKey(kBlinkStepMs)) break;
  }
  ed.pc.PutCell(index, cell.character, cell.attribute);
  ed.pc.PauseUntilKey(kBlinkStepMs);
}

// One cell in the key's direction, only when the target is on the screen:
// rows 24 and 25 are palette rows too.
void MovePaletteCursor(Editor& ed, uint8_t scan) {
  EditorState& st = ed.st;
  const int16_t column = st.cursorColumn;
  const int16_t row = st.cursorRow;
  if (!MoveCursorKey(ed, scan)) return;
  if (st.cursorColumn < 1 || st.cursorColumn > kColumns || st.cursorRow < 1 || st.cursorRow > kRows) {
    st.cursorColumn = column;
    st.cursorRow = row;
  }
}

}  // namespace

PickEnd PickFromPalette(Editor& ed) {
  EditorState& st = ed.st;
  ed.colour.paletteEscaped = false;
  st.cursorColumn = kStartColumn;
  st.cursorRow = kStartRow;
  for (;;) {
    do {
      SyncCursorStep(ed);
      BlinkCell(ed);
    } while (!ed.pc.KeyWaiting());
    const PcKey k = ReadKey(ed);
    if (k.code() == kKeyEsc) {
      ed.colour.paletteEscaped = true;
      return PickEnd::kEscaped;
    }
    if (k.code() == kKeyReturn) break;
    if (!k.extended()) continue;
    if (k.scan() == kScanAltD) return PickEnd::kAltD;
    MovePaletteCursor(ed, k.scan());
    SyncCursorStep(ed);
  }
  ed.colour.palettePicked = true;
  st.cellAttribute = ed.pc.GetCell(st.cellIndex).attribute;
  TakeColoursOf(ed, st.cellAttribute, "BOLD    ");
  SetForegroundName(ed);
  SetBackgroundName(ed);
  return PickEnd::kPicked;
}

void TakePaletteCharacter(Editor& ed) {
  ed.st.stripStart = static_cast<int16_t>(ed.pc.GetCell(ed.st.cellIndex).character - 40);
}

}  // namespace ansireel

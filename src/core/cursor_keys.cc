/*
 * Translates a cursor key's scan code into a column and row step and adds it to the editor cursor
 * alone.
 */
#include "core/cursor_keys.h"

#include "pc/key_codes.h"

namespace ansireel {

bool MoveCursorKey(Editor& ed, uint8_t scan) {
  EditorState& st = ed.st;
  int dc = 0;
  int dr = 0;
  switch (scan) {
    case kScanHome:
      dc = -1;
      dr = -1;
      break;
    case kScanUp: dr = -1; break;
    case kScanPgUp:
      dc = 1;
      dr = -1;
      break;
    case kScanLeft: dc = -1; break;
    case kScanRight: dc = 1; break;
    case kScanEnd:
      dc = -1;
      dr = 1;
      break;
    case kScanDown: dr = 1; break;
    case kScanPgDn:
      dc = 1;
      dr = 1;
      break;
    default: return false;
  }
  // Column 0 or 81 can result, and the screen cursor has not moved yet; ClampCursor mends both.
  st.cursorColumn = static_cast<int16_t>(st.cursorColumn + dc);
  st.cursorRow = static_cast<int16_t>(st.cursorRow + dr);
  return true;
}

}  // namespace ansireel

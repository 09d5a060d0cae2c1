#include "colour/f_key_table.h"

#include "colour/colour_keys.h"
#include "core/cursor_and_overlay.h"
#include "core/cursor_keys.h"
#include "core/status_line.h"
#include "pc/key_codes.h"

namespace ansireel {

void FKeyAndCursorTable(Editor& ed, uint8_t scan) {
  // Of the strip keys only F-9 to F-12 belong here; Alt-F9 and Alt-F10 are
  // keys of the Alt-F table, which fonts and line drawing do not reach.
  const bool alt_strip_key = scan == kScanAltF9 || scan == kScanAltF10;
  if (!ColourKey(ed, scan) && !MoveCursorKey(ed, scan) && !alt_strip_key) CharacterStripKey(ed, scan);
  SyncCursor(ed);
  ClampCursor(ed);
  SyncCursor(ed);
}

}  // namespace ansireel

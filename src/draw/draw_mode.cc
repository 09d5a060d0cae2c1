/*
 * Copies the keyboard's shift flags into the editor state on each poll and lets ScrollLock decide
 * draw mode, using the previous poll's values to tell when to redraw the status text and when to
 * commit.
 */
#include "draw/draw_mode.h"

#include <string>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "corrections/correction_keys.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

const std::string kShades = "\xB0\xB1\xB2\xDB";

}  // namespace

void PollShiftState(Editor& ed) {
  EditorState& st = ed.st;
  ShiftState& s = st.shiftState;
  const uint8_t raw = ed.pc.ReadShiftState();
  s.raw = raw;
  s.rightShift = raw & kShiftRight;
  s.leftShift = raw & kShiftLeft;
  s.ctrl = raw & kShiftCtrl;
  s.alt = raw & kShiftAlt;
  s.scrollLock = raw & kShiftScrollLock;
  s.numLock = raw & kShiftNumLock;
  s.capsLock = raw & kShiftCapsLock;
  st.drawMode = s.scrollLock;
  if (raw != s.previousRaw) {
    // Another shift key, such as Ctrl, also changes raw and redraws the text below, but only a
    // ScrollLock change commits.
    if (s.scrollLock != s.previousScrollLock) {
      ed.art.Commit();
      StrokeEnds(ed);
    }
    ed.pc.MoveCursor(64, kStatusRow);
    // Both texts are 12 characters long, so the shades stay in place and no old letter remains.
    DisplayWrite(ed, std::string(s.scrollLock ? "DRAW IS ON  " : "DRAW IS OFF ") + kShades);
  }
  s.previousRaw = raw;
  s.previousScrollLock = s.scrollLock;
  SyncCursorStep(ed);
}

}  // namespace ansireel

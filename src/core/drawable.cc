/*
 * Tests a character before it is drawn and, for one the console takes as a control, beeps and
 * writes the reason on row 24 of the display, leaving the art file untouched.
 */
#include "core/drawable.h"

#include <string>

#include "core/art_stream.h"
#include "core/cell_attribute.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "pc/console_controls.h"

namespace ansireel {

namespace {

constexpr int kBeepHz = 2650;
constexpr int kBeepMs = 10;
// Left of the coordinates, which the main loop writes from column 30.
constexpr size_t kWordWidth = 28;

}  // namespace

void Beep(PcConsole& pc) {
  pc.ToneOn(kBeepHz);
  pc.Pause(kBeepMs);
  pc.ToneOff();
}

bool DrawableOrRefused(Editor& ed, uint8_t character) {
  if (!ConsoleTakesAsControl(character)) return true;
  PcConsole& pc = ed.pc;
  Beep(pc);
  std::string word = " CODE " + std::to_string(character) + " CANNOT BE DRAWN";
  // Padding to the full width blanks what stood there before.
  word.resize(kWordWidth, ' ');
  pc.MoveCursor(1, 24);
  DisplayWrite(ed, "\x1B[0;37;40m" + word);
  ed.art.DisplayColours(ed.st.attributeMode, ed.st.foreground, ed.st.background);
  // Brings the hardware cursor back from row 24 to the editor's cell.
  SyncCursorStep(ed);
  return false;
}

bool SelectedDrawableOrRefused(Editor& ed) { return DrawableOrRefused(ed, SelectedCharacter(ed)); }

}  // namespace ansireel

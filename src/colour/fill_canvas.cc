#include <algorithm>
#include <cctype>

#include "colour/fills.h"
#include "colour/palette_pick.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/read_key.h"

namespace ansireel {

bool ConfirmOverwrite(Editor& ed) {
  PcConsole& pc = ed.pc;
  EnterOverlay(ed);
  pc.ClearTextScreen();
  pc.MoveCursor(10, 10);
  pc.WriteDirectLine(" Overwriting whole screen will lose work done ");
  pc.WriteDirectLine();
  pc.WriteDirect(" Do you want to do that?????    y/n : ");
  // The reading time decides where the random fill's pattern starts.
  while (!pc.KeyWaiting()) ed.colour.random.Below(255);
  // An extended key is read whole, so its scan code is not typed afterwards.
  if (std::toupper(ReadKey(ed).code()) == 'Y') return true;
  RestoreScreen(ed);
  LeaveOverlay(ed);
  return false;
}

void RecordFillRows(Editor& ed, const std::function<uint8_t()>& next_character, uint8_t attribute) {
  for (int row = 1; row <= kCanvasRows; ++row) {
    ed.art.FillRowStart(row);
    for (int column = 1; column <= kColumns; ++column) {
      const uint8_t character = next_character();
      ed.pc.PutCell(CellIndexOf(column, row), character, attribute);
      ed.art.FillCharacter(character);
    }
  }
}

void EndFill(Editor& ed) {
  EditorState& st = ed.st;
  LeaveOverlay(ed);
  st.highestRow = kCanvasRows;
  // The question and the palette covered rows 24 and 25 too; the redraws
  // that follow do not reach every cell of them.
  const auto first = ed.snapshot.begin() + 2 * CellIndexOf(1, kCanvasRows + 1);
  std::copy(first, ed.snapshot.end(), ed.pc.screen().page().begin() + (first - ed.snapshot.begin()));
}

}  // namespace ansireel

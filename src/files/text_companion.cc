/*
 * Turns canvas rows into companion lines of 79 characters and CR LF, by two routes. At exit the
 * editor's own cursor is stepped over each cell and the line goes to the open companion file,
 * which is then closed. CompanionLine reads the cells by index and leaves the editor as it was.
 */
#include "files/text_companion.h"

#include <algorithm>
#include <string>

#include "core/cursor_and_overlay.h"

namespace ansireel {

namespace {

// The export walks the cursor over the row, as the saving message shows it.
void ExportRow(Editor& ed, int row) {
  std::string line;
  for (int c = 1; c <= kCompanionColumns; ++c) {
    ed.st.cursorColumn = static_cast<int16_t>(c);
    ed.st.cursorRow = static_cast<int16_t>(row);
    SyncCursorStep(ed);
    line += static_cast<char>(ed.pc.GetCell(ed.st.cellIndex).character);
  }
  line += "\r\n";
  ed.textCompanion.Write(line);
}

}  // namespace

std::string CompanionLine(const Editor& ed, int row) {
  std::string line;
  line.reserve(kCompanionColumns + 2);
  for (int c = 1; c <= kCompanionColumns; ++c) {
    line += static_cast<char>(ed.pc.GetCell(CellIndexOf(c, row)).character);
  }
  line += "\r\n";
  return line;
}

void ExportText(Editor& ed) {
  // Row 1 goes out first because the message below is written over it.
  ExportRow(ed, 1);
  ed.pc.MoveCursor(1, 1);
  ed.pc.WriteDirect("   S A V I N G    .ANS   and    .TXT   FILES  ");
  const int last = std::min<int>(ed.st.highestRow, kLastCanvasRow);
  for (int row = 2; row <= last; ++row) ExportRow(ed, row);
  ed.textCompanion.Close();
}

}  // namespace ansireel

#include "files/text_companion.h"

#include <string>

#include "core/cell_attribute.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"

namespace ansireel {

namespace {

constexpr int kExportedColumns = 79;

std::string RowLine(const Editor& ed, int row) {
  std::string line;
  line.reserve(kExportedColumns + 2);
  for (int c = 1; c <= kExportedColumns; ++c) {
    line += static_cast<char>(ed.pc.GetCell(CellIndexOf(c, row)).character);
  }
  line += "\r\n";
  return line;
}

// The export walks the cursor over the row, as the saving message shows it.
void ExportRow(Editor& ed, int row) {
  std::string line;
  for (int c = 1; c <= kExportedColumns; ++c) {
    ed.st.cursorColumn = static_cast<int16_t>(c);
    ed.st.cursorRow = static_cast<int16_t>(row);
    SyncCursorStep(ed);
    line += static_cast<char>(ed.pc.GetCell(ed.st.cellIndex).character);
  }
  line += "\r\n";
  ed.textCompanion.Write(line);
}

}  // namespace

void ExportText(Editor& ed) {
  ExportRow(ed, 1);
  ed.pc.MoveCursor(1, 1);
  ed.pc.WriteDirect("   S A V I N G    .ANS   and    .TXT   FILES  ");
  const int last = std::min<int>(ed.st.highestRow, kLastCanvasRow);
  for (int row = 2; row <= last; ++row) ExportRow(ed, row);
  ed.textCompanion.Close();
}

void CaptureTopRow(Editor& ed) {
  ed.textCompanion.Write(RowLine(ed, 1));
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

void WriteWholeRow(Editor& ed, uint8_t character) {
  EditorState& st = ed.st;
  EmitCurrentColours(ed);
  ed.art.CheckLineLength();
  ComputeCellAttribute(ed);
  ed.art.CursorTo(1, st.cursorRow);
  for (int c = 1; c <= kColumns; ++c) ed.pc.PutCell(CellIndexOf(c, st.cursorRow), character, st.cellAttribute);
  ed.art.Row(std::string(kColumns, static_cast<char>(character)));
  st.cursorColumn = kColumns;
}

void ScrollStep(Editor& ed) {
  CaptureTopRow(ed);
  ++ed.st.scrollCount;
  ScrollScreenUp(ed);
}

void ToggleScrollingMode(Editor& ed) { ed.st.scrollingMode = !ed.st.scrollingMode; }

}  // namespace ansireel

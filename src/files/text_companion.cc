#include "files/text_companion.h"

#include <string>

#include "core/art_stream.h"
#include "core/screen_model.h"
#include "core/status_line.h"
#include "edit/correction_keys.h"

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
  const int last = std::min<int>(ed.st.highestRow, 23);
  for (int row = 2; row <= last; ++row) ExportRow(ed, row);
  ed.textCompanion.Close();
}

void CaptureTopRow(Editor& ed) {
  ed.textCompanion.Write(RowLine(ed, 1));
  ed.st.cursorColumn = 1;
  SyncCursor(ed);
}

void ScrollScreenUp(Editor& ed) {
  EditorState& st = ed.st;
  ForgetHistory(ed);  // the rows that leave are in the text companion already
  auto both = [&](std::string_view bytes) {
    DisplayWrite(ed, bytes);
    ArtWrite(ed, bytes);
  };
  CheckLineLength(ed);
  both("\x1B[0;37;40m");
  st.lineByteCount += 10;
  CheckLineLength(ed);
  DisplayWrite(ed, "\x1B[24;1H\x1B[K");
  both("\x1B[25;80H ");
  st.lineByteCount += 9;
  both("\x1B[23;01H");
  st.lineByteCount += 10;
  CheckLineLength(ed);
  SyncCursor(ed);
  EmitColours(ed, st.attributeMode, st.foreground, st.background);
  // The strip scrolled up into row 24, and the status line does not cover
  // every column of it: the row starts blank.
  ed.pc.screen().ClearToEndOfRow(CellIndexOf(1, 24), 0x07);
  RedrawStatusLine(ed);
  RedrawCharacterStrip(ed);
  CheckLineLength(ed);
}

void WriteWholeRow(Editor& ed) {
  EditorState& st = ed.st;
  EmitColours(ed, st.attributeMode, st.foreground, st.background);
  CheckLineLength(ed);
  ComputeCellAttribute(ed);
  EmitCursorTo(ed, 1, st.cursorRow);
  for (int c = 1; c <= kColumns; ++c) {
    ed.pc.PutCell(CellIndexOf(c, st.cursorRow), st.fillCharacter, st.cellAttribute);
    ArtWrite(ed, std::string_view(reinterpret_cast<const char*>(&st.fillCharacter), 1));
    st.lineByteCount += 1;
    CheckLineLength(ed);
  }
  st.cursorColumn = kColumns;
}

void ScrollStep(Editor& ed) {
  CaptureTopRow(ed);
  ++ed.st.scrollCount;
  ScrollScreenUp(ed);
}

void ToggleScrollingMode(Editor& ed) { ed.st.scrollingMode = !ed.st.scrollingMode; }

}  // namespace ansireel

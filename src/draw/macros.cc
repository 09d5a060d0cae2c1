#include "draw/macros.h"

#include <string>

#include "colour/colour_keys.h"
#include "core/art_stream.h"
#include "core/cell_attribute.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/status_line.h"
#include "files/scrolling_mode.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

constexpr int kCentredFirst = 8;
constexpr int kCentredLast = 73;

void RowDown(EditorState& st) {
  if (st.cursorRow != kLastCanvasRow) ++st.cursorRow;
}

// In scrolling mode a row written on row 23 makes a new bottom row first.
void ScrollFirst(Editor& ed) {
  if (ed.st.scrollingMode && ed.st.cursorRow == kLastCanvasRow) ScrollStep(ed);
}

// Alt-1: a row of the selected character, then the next row. On row 23 in
// scrolling mode the first fill is in place and each further one scrolls.
void SelectedRowDown(Editor& ed) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  const uint8_t character = SelectedCharacter(ed);
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  if (st.scrollingMode && st.cursorRow == kLastCanvasRow && st.bottomRowFilled) ScrollStep(ed);
  if (st.cursorRow == kLastCanvasRow) st.bottomRowFilled = true;
  WriteWholeRow(ed, character);
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  RowDown(st);
  SyncCursorStep(ed);
}

// Alt-4: a row of the selected character, then the row above.
void SelectedRowUp(Editor& ed) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  WriteWholeRow(ed, SelectedCharacter(ed));
  st.cursorColumn = 1;
  if (st.cursorRow != 1) --st.cursorRow;
  SyncCursorStep(ed);
}

void ShowBackground(Editor& ed) {
  SetBackgroundName(ed);
  RedrawCharacterStrip(ed);
  RedrawStatusLine(ed);
}

// Alt-0: a row of spaces on black; the row does not change.
void BlackRow(Editor& ed) {
  EditorState& st = ed.st;
  ScrollFirst(ed);
  const int16_t background = st.background;
  st.background = 0;
  ShowBackground(ed);
  WriteWholeRow(ed, ' ');
  st.background = background;
  ShowBackground(ed);
  // The art file was left on black: the next character must carry the
  // user's colours again, or its replay would lose the background.
  if (background != 0) ed.art.ForceColourForm();
  st.cursorColumn = 1;
  SyncCursorStep(ed);
}

// Alt-- and Alt-=: a row of line characters, then the next row.
void LineRow(Editor& ed, uint8_t character) {
  EditorState& st = ed.st;
  ScrollFirst(ed);
  WriteWholeRow(ed, character);
  SyncCursorStep(ed);
  RowDown(st);
  st.cursorColumn = 1;
  SyncCursorStep(ed);
}

}  // namespace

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

void CopyRowAbove(Editor& ed) {
  EditorState& st = ed.st;
  ed.art.CheckLineLength();
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  ed.art.CursorTo(1, st.cursorRow);
  int previous_mode = -1;
  DecodedAttribute previous;
  for (int column = 1; column <= kColumns; ++column) {
    st.cursorColumn = static_cast<int16_t>(column);
    SyncCursorStep(ed);
    const Cell above = ed.pc.GetCell(st.cellIndex - kColumns);
    ed.pc.PutCell(st.cellIndex, above.character, above.attribute);
    st.cellAttribute = above.attribute;
    // The art file gets no blink: the copy is recorded in Normal or Bold.
    const DecodedAttribute colours = DecodeCellAttribute(above.attribute);
    const int mode = colours.bold ? kModeBold : kModeNormal;
    if (column == 1 || mode != previous_mode || colours.foreground != previous.foreground ||
        colours.background != previous.background) {
      ed.art.CheckLineLength();
      ed.art.ColourForm(mode, colours.foreground, colours.background);
    }
    previous_mode = mode;
    previous = colours;
    ed.art.RowCharacter(above.character);
  }
  EmitCurrentColours(ed);
  RowDown(st);
  st.cursorColumn = 1;
  SyncCursorStep(ed);
}

void RepeatSelected(Editor& ed, int n) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  const uint8_t character = SelectedCharacter(ed);
  SyncCursorStep(ed);
  ed.art.CursorTo(st.cursorColumn, st.cursorRow);
  if (st.cursorColumn + n < 80) {
    for (int i = 0; i < n; ++i) EmitCharacter(ed, character);
  }
  RowDown(st);
}

void CentredRow(Editor& ed) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  EmitCurrentColours(ed);
  ed.art.CheckLineLength();
  const uint8_t character = SelectedCharacter(ed);
  st.cursorColumn = kCentredFirst;
  SyncCursorStep(ed);
  ed.art.CursorTo(kCentredFirst, st.cursorRow);
  ComputeCellAttribute(ed);
  for (int column = kCentredFirst; column <= kCentredLast; ++column) {
    ed.pc.PutCell(CellIndexOf(column, st.cursorRow), character, st.cellAttribute);
  }
  ed.art.Row(std::string(kCentredLast - kCentredFirst + 1, static_cast<char>(character)));
  RowDown(st);
  st.cursorColumn = kCentredFirst;
  SyncCursorStep(ed);
}

void RowMacro(Editor& ed, uint8_t scan_code) {
  switch (scan_code) {
    case kScanAlt1: SelectedRowDown(ed); return;
    case kScanAlt2:
      if (ed.st.cursorRow >= 2 && ed.st.cursorRow <= kLastCanvasRow) CopyRowAbove(ed);
      return;
    case kScanAlt4: SelectedRowUp(ed); return;
    case kScanAlt0: BlackRow(ed); return;
    case kScanAltMinus: LineRow(ed, 196); return;   // ─
    case kScanAltEquals: LineRow(ed, 205); return;  // ═
    default: return;
  }
}

void RepeatMacro(Editor& ed, uint8_t scan_code) {
  switch (scan_code) {
    case kScanShiftF1: RepeatSelected(ed, 10); return;
    case kScanShiftF2: RepeatSelected(ed, 20); return;
    case kScanShiftF3: RepeatSelected(ed, 30); return;
    case kScanShiftF8: CentredRow(ed); return;
    default: return;
  }
}

void InsertSelected(Editor& ed) {
  EditorState& st = ed.st;
  if (!SelectedDrawableOrRefused(ed)) return;
  const uint8_t character = SelectedCharacter(ed);
  SyncCursorStep(ed);
  // Always a cursor position: Insert is not typing, and leaves the last
  // written cell alone.
  ed.art.CursorTo(st.cursorColumn, st.cursorRow);
  EmitCharacter(ed, character);
  if (st.cursorColumn < kColumns) {
    ++st.cursorColumn;
    SyncCursorStep(ed);
  }
}

}  // namespace ansireel

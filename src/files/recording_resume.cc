#include "files/recording_resume.h"

#include <optional>
#include <string>

#include "colour/colour_keys.h"
#include "core/art_stream.h"
#include "core/screen_model.h"
#include "core/status_line.h"

namespace ansireel {

namespace {

constexpr int kCanvasRows = 23;

const char* AttributeTextOf(int mode) {
  switch (mode) {
    case kModeBold: return "BOLD";
    case kModeBlink: return "BLINK";
    case kModeReverse: return "REV. VID";
    default: return "Normal";
  }
}

void PaintCanvas(Editor& ed, const TextScreen& page) {
  for (int i = 0; i < CellIndexOf(1, kCanvasRows + 1); ++i) {
    const Cell cell = page.GetCell(i);
    ed.pc.PutCell(i, cell.character, cell.attribute);
  }
}

bool BlankBlack(const Cell& cell) {
  return (cell.character == ' ' || cell.character == 0 || cell.character == 0xFF) && (cell.attribute & 0x70) == 0;
}

}  // namespace

void ResumeArtFile(Editor& ed) {
  const ContinuedRecording& from = *ed.start.continued;
  ed.st.baseName = from.baseName;
  ed.st.artFileName = from.baseName + ".ANS";
  ed.artFile.Resume(ed.st.artFileName.str(), from.keptBytes);
}

void ResumeFromRecording(Editor& ed) {
  const ContinuedRecording& from = *ed.start.continued;
  const RecoveredRecording& r = from.recovered;
  EditorState& st = ed.st;
  for (const std::string& row : r.scrolledRows) ed.textCompanion.Write(row + "\r\n");
  PaintCanvas(ed, r.page);
  st.scrollCount = static_cast<int16_t>(r.scrollCount);
  st.highestRow = static_cast<int16_t>(from.highestRow);
  st.foreground = static_cast<int16_t>(r.foreground);
  st.background = static_cast<int16_t>(r.background);
  st.attributeMode = st.emitMode = static_cast<int16_t>(r.attributeMode);
  st.attributeText = AttributeTextOf(r.attributeMode);
  SetForegroundName(ed);
  SetBackgroundName(ed);
  // As if the closing's cursor move and colour reset had just been written:
  // the next character gets a cursor position and a colour form.
  st.lastWrittenRow = 0;
  st.lastWrittenColumn = 0;
  st.lastEmittedMode = kForceColourForm;
  st.lastEmittedForeground = 7;
  st.lastEmittedBackground = 0;
  st.lineByteCount = static_cast<int16_t>(r.lineByteCount);
  st.stringsWritten = static_cast<int16_t>(r.stringsWritten);
  st.lastString = r.lastString;
  st.cursorColumn = static_cast<int16_t>(r.cursorColumn);
  st.cursorRow = static_cast<int16_t>(r.cursorRow);
}

void DrawOpenedPicture(Editor& ed) {
  const OpenedPicture& picture = *ed.start.opened;
  EditorState& st = ed.st;
  struct Pen {
    int foreground, background;
    bool bold, blink;
    bool operator==(const Pen&) const = default;
  };
  std::optional<Pen> pen;
  int last_drawn_row = 0;
  for (int row = 1; row <= kCanvasRows; ++row) {
    int last = 0;
    for (int c = 1; c <= kColumns; ++c) {
      if (!BlankBlack(picture.canvas.GetCell(CellIndexOf(c, row)))) last = c;
    }
    if (last == 0) continue;  // a blank black row is left to the opening's clear
    last_drawn_row = row;
    for (int c = 1; c <= last; ++c) {
      const Cell cell = picture.canvas.GetCell(CellIndexOf(c, row));
      const DecodedAttribute colours = DecodeCellAttribute(cell.attribute);
      const Pen wanted{colours.foreground, colours.background, colours.bold, (cell.attribute & kBlinkBit) != 0};
      st.cursorColumn = static_cast<int16_t>(c);
      st.cursorRow = static_cast<int16_t>(row);
      SyncCursor(ed);
      if (st.cursorRow != st.lastWrittenRow || st.lastWrittenColumn + 1 != st.cursorColumn) {
        EmitCursorTo(ed, c, row);
      }
      if (pen != wanted) {
        // The Blink form keeps what the form before it set: Normal or Bold
        // first, then Blink.
        // The Bold form keeps blink on: a Normal form clears it first.
        if (wanted.bold && pen && pen->blink) EmitColours(ed, kModeNormal, wanted.foreground, wanted.background);
        EmitColours(ed, wanted.bold ? kModeBold : kModeNormal, wanted.foreground, wanted.background);
        if (wanted.blink) EmitColours(ed, kModeBlink, wanted.foreground, wanted.background);
        pen = wanted;
      }
      const int16_t mode = wanted.blink ? kModeBlink : wanted.bold ? kModeBold : kModeNormal;
      st.emitMode = st.lastEmittedMode = mode;
      st.foreground = st.lastEmittedForeground = static_cast<int16_t>(wanted.foreground);
      st.background = st.lastEmittedBackground = static_cast<int16_t>(wanted.background);
      st.outputCharacter = cell.character;
      EmitCharacter(ed);
      st.lastWrittenRow = st.cursorRow;
      st.lastWrittenColumn = st.cursorColumn;
    }
  }
  // The canvas is the picture exactly; the pen goes back to the start values,
  // so the next character says its own colours.
  PaintCanvas(ed, picture.canvas);
  st.foreground = 7;
  st.background = 0;
  st.attributeMode = st.emitMode = kModeNormal;
  if (last_drawn_row > st.highestRow) st.highestRow = static_cast<int16_t>(last_drawn_row);
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);
  RedrawStatusLine(ed);
  if (picture.rowsLeftOut > 0) {
    ed.pc.MoveCursor(1, 24);
    DisplayWrite(ed, "\x1B[0;37;40m\x1B[K " + std::to_string(picture.rowsLeftOut) +
                         (picture.rowsLeftOut == 1 ? " ROW" : " ROWS") + " OF THE PICTURE BELOW ROW 23 LEFT OUT ");
    SetDisplayColours(ed, st.attributeMode, st.foreground, st.background);
    SyncCursorStep(ed);
  }
  CommitArtFile(ed);
}

}  // namespace ansireel

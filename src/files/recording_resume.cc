#include "files/recording_resume.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "colour/colour_keys.h"
#include "core/art_stream.h"
#include "core/screen_model.h"
#include "core/status_line.h"
#include "edit/canvas_cells.h"
#include "files/art_closing.h"
#include "formats/sauce_writer.h"
#include "platform/tall_canvas.h"

namespace ansireel {

namespace {

// 79 characters and CR LF.
constexpr uint64_t kTextLineBytes = 81;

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

}  // namespace

void NameAfterEarlierRecording(Editor& ed) {
  const ContinuedRecording& from = *ed.start.continued;
  ed.st.baseName = from.baseName;
  ed.st.artFileName = from.baseName + ".ANS";
}

namespace {

// The closing and whatever follows it go; the drawing stays. This is the
// last step of the start-up that can fail before drawing begins, so that a
// text companion that cannot be made leaves the art file whole.
void TakeUpArtStream(Editor& ed) {
  const ContinuedRecording& from = *ed.start.continued;
  ed.fs.Truncate(ed.st.artFileName.str(), from.keptBytes);
  ed.art.Resume(ed.st.artFileName.str(), from.recovered.art);
}

}  // namespace

void ResumeFromRecording(Editor& ed) {
  const ContinuedRecording& from = *ed.start.continued;
  const RecoveredRecording& r = from.recovered;
  EditorState& st = ed.st;
  for (const std::string& row : r.scrolledRows) ed.textCompanion.Write(row + "\r\n");
  ed.textCompanion.Commit();
  TakeUpArtStream(ed);
  PaintCanvas(ed, r.page);
  st.scrollCount = static_cast<int16_t>(r.scrollCount);
  st.highestRow = static_cast<int16_t>(from.highestRow);
  st.foreground = static_cast<int16_t>(r.foreground);
  st.background = static_cast<int16_t>(r.background);
  st.attributeMode = st.emitMode = static_cast<int16_t>(r.attributeMode);
  st.attributeText = AttributeTextOf(r.attributeMode);
  SetForegroundName(ed);
  SetBackgroundName(ed);
  st.stringsWritten = static_cast<int16_t>(r.stringsWritten);
  st.lastString = r.lastString;
  st.cursorColumn = static_cast<int16_t>(r.cursorColumn);
  st.cursorRow = static_cast<int16_t>(r.cursorRow);
}

void DrawOpenedPicture(Editor& ed) {
  const OpenedPicture& picture = *ed.start.opened;
  EditorState& st = ed.st;
  int last_drawn_row = 0;
  for (int row = 1; row <= kCanvasRows; ++row) {
    int last = 0;
    for (int c = 1; c <= kColumns; ++c) {
      if (!BlankOnBlack(picture.canvas.GetCell(CellIndexOf(c, row)))) last = c;
    }
    if (last == 0) continue;  // a blank black row is left to the opening's clear
    last_drawn_row = row;
    for (int c = 1; c <= last; ++c) {
      const Cell cell = picture.canvas.GetCell(CellIndexOf(c, row));
      const DecodedAttribute colours = DecodeCellAttribute(cell.attribute);
      const bool blink = (cell.attribute & kBlinkBit) != 0;
      const int16_t base = colours.bold ? kModeBold : kModeNormal;
      ArtPen pen;
      pen.mode = blink ? int16_t{kModeBlink} : base;
      pen.displayMode = base;
      pen.foreground = static_cast<int16_t>(colours.foreground);
      pen.background = static_cast<int16_t>(colours.background);
      const ArtBookkeeping& noted = ed.art.bookkeeping();
      if (!noted.Noted(pen.mode, pen.foreground, pen.background)) {
        // The Blink and Bold forms keep what the forms before them set:
        // blink goes with a Normal or Bold form first, and bold after blink
        // with a Normal form first.
        if (blink) ed.art.ColourForm(base, pen.foreground, pen.background);
        if (!blink && colours.bold && noted.lastEmittedMode == kModeBlink) {
          ed.art.ColourForm(kModeNormal, pen.foreground, pen.background);
        }
      }
      st.cursorColumn = static_cast<int16_t>(c);
      st.cursorRow = static_cast<int16_t>(row);
      SyncCursor(ed);
      ed.art.CharacterAt(cell.character, c, row, pen);
    }
  }
  // The canvas is the picture exactly; the pen keeps its start values, so
  // the next character says its own colours.
  PaintCanvas(ed, picture.canvas);
  if (last_drawn_row > st.highestRow) st.highestRow = static_cast<int16_t>(last_drawn_row);
  st.cursorColumn = 1;
  st.cursorRow = 1;
  SyncCursorStep(ed);
  RedrawStatusLine(ed);
  if (picture.rowsLeftOut > 0 || picture.columnsLeftOut > 0) {
    // Left of the coordinates, which the main loop writes from column 30.
    ed.pc.MoveCursor(1, 24);
    const std::string rows =
        std::to_string(picture.rowsLeftOut) + (picture.rowsLeftOut == 1 ? " ROW" : " ROWS");
    const std::string columns =
        std::to_string(picture.columnsLeftOut) + (picture.columnsLeftOut == 1 ? " COLUMN" : " COLUMNS");
    const std::string left_out = picture.columnsLeftOut == 0 ? rows + " LEFT OUT BELOW"
                                 : picture.rowsLeftOut == 0  ? columns + " LEFT OUT RIGHT"
                                                             : rows + ", " + columns + " LEFT OUT";
    DisplayWrite(ed, "\x1B[0;37;40m\x1B[K " + left_out);
    ed.art.DisplayColours(st.attributeMode, st.foreground, st.background);
    SyncCursorStep(ed);
  }
  ed.art.Commit();
}

std::string ArtTrailer(const Editor& ed) {
  if (!ed.start.sauce) return {};
  const uint64_t kept = ed.start.continued ? ed.start.continued->keptBytes : 0;
  const uint64_t picture_bytes = kept + ed.art.written() + kClosingBytesBeforeEnd;
  const uint64_t lines = ed.textCompanion.written() / kTextLineBytes;
  SauceRecord record = *ed.start.sauce;
  record.file_size = static_cast<uint32_t>(std::min<uint64_t>(picture_bytes, UINT32_MAX));
  record.tinfo[1] = static_cast<uint16_t>(std::min<uint64_t>(lines, UINT16_MAX));
  return SauceBlockOf(record);
}

}  // namespace ansireel

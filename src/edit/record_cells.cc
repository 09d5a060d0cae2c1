#include "edit/record_cells.h"

#include "colour/colour_keys.h"
#include "core/art_stream.h"
#include "core/screen_model.h"

namespace ansireel {

void RecordCells(Editor& ed, const CellChanges& changes) {
  EditorState& st = ed.st;
  for (const CellChange& change : changes) {
    const int column = change.index % kColumns + 1;
    const int row = change.index / kColumns + 1;
    const Cell cell = change.after;
    const DecodedAttribute colours = DecodeCellAttribute(cell.attribute);
    const int mode = colours.bold ? kModeBold : kModeNormal;
    const bool blink = (cell.attribute & kBlinkBit) != 0;
    if (row != st.lastWrittenRow || st.lastWrittenColumn + 1 != column) EmitCursorTo(ed, column, row);
    if (blink || mode != st.lastEmittedMode || colours.foreground != st.lastEmittedForeground ||
        colours.background != st.lastEmittedBackground) {
      EmitColours(ed, mode, colours.foreground, colours.background);
      // The blink form adds blink to the mode just set.
      if (blink) EmitColours(ed, kModeBlink, colours.foreground, colours.background);
    }
    ed.pc.PutCell(change.index, cell.character, cell.attribute);
    ArtWrite(ed, std::string_view(reinterpret_cast<const char*>(&cell.character), 1));
    st.lineByteCount += 1;
    CheckLineLength(ed);
    // The text export and the closing reach every row drawn on.
    if (row > st.highestRow) st.highestRow = static_cast<int16_t>(row);
    st.lastWrittenRow = static_cast<int16_t>(row);
    st.lastWrittenColumn = static_cast<int16_t>(column);
    // After a blink form only a full form sets the colours again.
    st.lastEmittedMode = blink ? kForceColourForm : static_cast<int16_t>(mode);
    st.lastEmittedForeground = static_cast<int16_t>(colours.foreground);
    st.lastEmittedBackground = static_cast<int16_t>(colours.background);
  }
  SyncCursor(ed);
}

}  // namespace ansireel

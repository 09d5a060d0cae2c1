#include "edit/record_cells.h"

#include "core/screen_model.h"

namespace ansireel {

void RecordCells(Editor& ed, const CellChanges& changes) {
  EditorState& st = ed.st;
  for (const CellChange& change : changes) {
    const int row = change.index / kColumns + 1;
    ed.art.ExactCell(change.index % kColumns + 1, row, change.after);
    // The text export and the closing reach every row drawn on.
    if (row > st.highestRow) st.highestRow = static_cast<int16_t>(row);
  }
  SyncCursor(ed);
}

}  // namespace ansireel

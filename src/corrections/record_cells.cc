#include "corrections/record_cells.h"

#include "core/cursor_and_overlay.h"

namespace ansireel {

void RecordCells(Editor& ed, const CellChanges& changes) {
  EditorState& st = ed.st;
  // The last written cell and the colours last noted need not be where the
  // replay's cursor is and what colours it has (the runs, Insert and the
  // half-block mode move the cursor without noting it, the row writers and
  // the fills write colour forms without noting them): the first cell sets
  // both itself.
  if (!changes.empty()) ed.art.ForceColourForm();
  for (const CellChange& change : changes) {
    const int row = change.index / kColumns + 1;
    const auto place = &change == &changes.front() ? ArtStream::Place::kAlways : ArtStream::Place::kUnlessNext;
    ed.art.ExactCell(change.index % kColumns + 1, row, change.after, place);
    // The text export and the closing reach every row drawn on.
    if (row > st.highestRow) st.highestRow = static_cast<int16_t>(row);
  }
  SyncCursor(ed);
}

}  // namespace ansireel

// Cells written onto the canvas and recorded: each changed cell goes into
// the text page as it is, character and attribute, and into the art file
// with the cursor position and colour forms it needs, in row order, so the
// replay draws the correction.
#pragma once

#include "core/editor.h"
#include "corrections/canvas_cells.h"

namespace ansireel {

// Writes the `after` cell of every change, in the order given (row order).
// The hardware cursor is put back on the editor cursor.
void RecordCells(Editor& ed, const CellChanges& changes);

}  // namespace ansireel

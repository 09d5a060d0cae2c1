// The flood fill: the cells 4-connected to a start cell that equal it in
// character and attribute, within the canvas (rows 1 to 23).
#pragma once

#include "corrections/canvas_cells.h"

namespace ansireel {

// The region of the cell at (column, row) becomes `cell`; the changes in row
// order. None when the start cell already is `cell` or lies off the canvas.
CellChanges FloodFill(const TextScreen& screen, int column, int row, Cell cell);

}  // namespace ansireel

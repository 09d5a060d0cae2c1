// A built-in screen as the artist sees it: a block of rows of cells placed
// at a column and row of the page. Rows may be shorter than the block is
// wide; the cells past a row's end are not written and keep the canvas.
#pragma once

#include <string>
#include <vector>

#include "pc/text_screen.h"

namespace ansireel::screens_tool {

struct ScreenImage {
  std::string name;  // the function that hands the screen to the program
  int column = 1;    // of the top-left cell
  int row = 1;
  std::vector<std::vector<Cell>> rows;

  // Byte offset of the top-left cell in the page, as the decoder takes it.
  int StartOffset() const { return 2 * CellIndexOf(column, row); }
};

}  // namespace ansireel::screens_tool

/*
 * Builds a picture taller than the page: the driver's hook adds the top row each time it is about
 * to scroll off, and End then adds the 25 rows still showing, numbered on from the scrolled count.
 */
#include "pc/tall_canvas.h"

namespace ansireel {

bool BlankOnBlack(const Cell& cell) {
  return (cell.character == ' ' || cell.character == 0 || cell.character == 0xFF) && (cell.attribute & 0x70) == 0;
}

TallCanvas::TallCanvas(ConsoleDriver& driver, int most_kept_rows) : most_kept_rows_(most_kept_rows) {
  // The hook captures this, so the canvas must stay in place for as long as the driver may scroll.
  driver.before_scroll = [this](const TextScreen& page) {
    ++scrolled_;
    Add(page, 1, scrolled_);
  };
}

void TallCanvas::End(const TextScreen& page) {
  for (int row = 1; row <= kRows; ++row) Add(page, row, scrolled_ + row);
}

void TallCanvas::Add(const TextScreen& page, int row, long long canvas_row) {
  // Past the limit a row is no longer stored but is still examined, so last_drawn_ can lie beyond
  // the kept rows.
  const bool keep = kept_rows() < most_kept_rows_;
  bool blank = true;
  for (int column = 1; column <= kColumns; ++column) {
    const Cell cell = page.GetCell(CellIndexOf(column, row));
    blank = blank && BlankOnBlack(cell);
    if (keep) kept_.push_back(cell);
  }
  if (!blank) last_drawn_ = canvas_row;
}

}  // namespace ansireel

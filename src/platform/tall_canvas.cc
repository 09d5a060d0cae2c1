/*
 * The constructor hooks two driver callbacks: a scroll sends the page's top row to Add, and a
 * clear empties the canvas. End then adds the final page, so it must come after the drawing and
 * before the rows are taken.
 */
#include "platform/tall_canvas.h"

namespace ansireel {

bool BlankOnBlack(const Cell& cell) {
  return (cell.character == ' ' || cell.character == 0 || cell.character == 0xFF) && (cell.attribute & 0x70) == 0;
}

bool BlankOnBlack(const Cell& cell, const CellRgb& rgb) {
  return BlankOnBlack(cell) && (rgb.background == kAttributeColour || rgb.background == 0);
}

TallCanvas::TallCanvas(ConsoleDriver& driver, int most_kept_rows) : most_kept_rows_(most_kept_rows) {
  driver.before_scroll = [this](const TextScreen& page) {
    ++scrolled_;
    Add(page, 1, scrolled_);
  };
  driver.on_clear_screen = [this] { Restart(); };
  driver.set_blank_new_rows(true);
}

void TallCanvas::Restart() {
  kept_.clear();
  kept_rgb_.clear();
  scrolled_ = 0;
  last_drawn_ = 0;
}

void TallCanvas::End(const TextScreen& page) {
  // After 10 scrolled rows, page rows 1 to 25 become canvas rows 11 to 35.
  for (int row = 1; row <= kRows; ++row) Add(page, row, scrolled_ + row);
}

void TallCanvas::Add(const TextScreen& page, int row, long long canvas_row) {
  // Rows past the limit are still scanned below, because last_drawn_ depends on them.
  const bool keep = kept_rows() < most_kept_rows_;
  // The exact colours are kept from the first page that has any.
  if (keep && kept_rgb_.empty() && !page.exact().empty()) kept_rgb_.resize(kept_.size());
  bool blank = true;
  for (int column = 1; column <= kColumns; ++column) {
    const int index = CellIndexOf(column, row);
    const Cell cell = page.GetCell(index);
    const CellRgb rgb = page.GetExact(index);
    blank = blank && BlankOnBlack(cell, rgb);
    if (!keep) continue;
    kept_.push_back(cell);
    // On the canvas's first row the resize leaves kept_rgb_ empty, so page.exact() decides there.
    if (!kept_rgb_.empty() || !page.exact().empty()) kept_rgb_.push_back(rgb);
  }
  if (!blank) last_drawn_ = canvas_row;
}

}  // namespace ansireel

// What a console driver draws, on a canvas that never scrolls: the rows that
// scroll off the top of the page stay above it, and the page as it ends goes
// below them. Only the first rows are kept (as many as the canvas is asked
// to hold); the rest are counted, so that a picture of any height takes the
// same memory. The render's tall picture and a recording started from a
// picture are both this canvas.
//
// It shows nothing that only a scrolling screen shows: rows come in at the
// bottom blank in the default colours (not in the current colour, as a DOS
// scroll has it), and a clear screen (ESC[2J) starts the canvas again, what
// scrolled away before it being a former frame of an animation.
#pragma once

#include <vector>

#include "platform/console_driver.h"
#include "platform/text_screen.h"

namespace ansireel {

// A cell that shows nothing: a blank (space, 0 or 255) on black.
bool BlankOnBlack(const Cell& cell);
bool BlankOnBlack(const Cell& cell, const CellRgb& rgb);

class TallCanvas {
 public:
  // Follows the driver's scrolling from now on; the driver must outlive
  // the drawing (or be given another before_scroll).
  TallCanvas(ConsoleDriver& driver, int most_kept_rows);
  TallCanvas(const TallCanvas&) = delete;
  TallCanvas& operator=(const TallCanvas&) = delete;

  // The page the drawing ended on: its 25 rows go below those scrolled off.
  void End(const TextScreen& page);

  // The first rows of the canvas, row-major, kColumns cells a row (taken
  // out of the canvas).
  std::vector<Cell> TakeKept() { return std::move(kept_); }
  // Their exact colours: empty, or one a kept cell (taken out too).
  std::vector<CellRgb> TakeKeptRgb() { return std::move(kept_rgb_); }
  int kept_rows() const { return static_cast<int>(kept_.size() / kColumns); }
  // Cell of 1-based column and row, within the kept rows.
  const Cell& At(int column, int row) const { return kept_[static_cast<size_t>(row - 1) * kColumns + column - 1]; }

  // Rows that went over the top of the page.
  long long scrolled_rows() const { return scrolled_; }
  // The 1-based row of the canvas's last row not blank; 0 when all are.
  // Blank rows below it are not part of the picture.
  long long last_drawn_row() const { return last_drawn_; }

 private:
  void Add(const TextScreen& page, int row, long long canvas_row);
  void Restart();

  std::vector<Cell> kept_;
  std::vector<CellRgb> kept_rgb_;
  int most_kept_rows_;
  long long scrolled_ = 0;
  long long last_drawn_ = 0;
};

}  // namespace ansireel

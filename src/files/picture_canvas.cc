#include "files/picture_canvas.h"

#include <vector>

#include "edit/canvas_cells.h"
#include "platform/console_driver.h"
#include "platform/display.h"

namespace ansireel {

namespace {

using Row = std::vector<Cell>;

Row RowOf(const TextScreen& page, int row) {
  Row cells;
  for (int c = 1; c <= kColumns; ++c) cells.push_back(page.GetCell(CellIndexOf(c, row)));
  return cells;
}

bool Blank(const Row& row) {
  for (const Cell& cell : row) {
    if (!BlankOnBlack(cell)) return false;
  }
  return true;
}

}  // namespace

bool BlankOnBlack(const Cell& cell) {
  return (cell.character == ' ' || cell.character == 0 || cell.character == 0xFF) && (cell.attribute & 0x70) == 0;
}

OpenedPicture PictureCanvas(std::string_view file) {
  const std::string_view content = file.substr(0, file.find('\x1A'));
  Display display;
  ConsoleDriver driver(display);
  // Only the canvas's rows are kept of those that go over the top; the rest
  // are counted, so that a picture of any height takes the same memory.
  std::vector<Row> rows;
  long long scrolled = 0;
  long long last_drawn = 0;  // 1-based row of the picture's last row not blank
  driver.before_scroll = [&](const TextScreen& page) {
    Row top = RowOf(page, 1);
    ++scrolled;
    if (!Blank(top)) last_drawn = scrolled;
    if (rows.size() < kCanvasRows) rows.push_back(std::move(top));
  };
  driver.Write(content);
  for (int r = 1; r <= kRows; ++r) {
    Row row = RowOf(display.screen, r);
    if (!Blank(row)) last_drawn = scrolled + r;
    if (rows.size() < kCanvasRows) rows.push_back(std::move(row));
  }

  OpenedPicture picture;
  for (int r = 1; r <= kCanvasRows && r <= last_drawn; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = rows[r - 1][c - 1];
      picture.canvas.PutCell(CellIndexOf(c, r), cell.character, cell.attribute);
    }
  }
  constexpr long long kMostRows = 0x7FFFFFFF;
  picture.rows = static_cast<int>(last_drawn < kMostRows ? last_drawn : kMostRows);
  picture.rowsLeftOut = picture.rows > kCanvasRows ? picture.rows - kCanvasRows : 0;
  return picture;
}

}  // namespace ansireel

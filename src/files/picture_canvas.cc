#include "files/picture_canvas.h"

#include <vector>

#include "platform/console_driver.h"
#include "platform/display.h"

namespace ansireel {

namespace {

constexpr int kCanvasRows = 23;

using Row = std::vector<Cell>;

Row RowOf(const TextScreen& page, int row) {
  Row cells;
  for (int c = 1; c <= kColumns; ++c) cells.push_back(page.GetCell(CellIndexOf(c, row)));
  return cells;
}

bool Blank(const Row& row) {
  for (const Cell& cell : row) {
    if ((cell.character != ' ' && cell.character != 0 && cell.character != 0xFF) || (cell.attribute & 0x70) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

OpenedPicture PictureCanvas(std::string_view file) {
  const std::string_view content = file.substr(0, file.find('\x1A'));
  Display display;
  ConsoleDriver driver(display);
  std::vector<Row> rows;  // the rows that went over the top
  driver.before_scroll = [&](const TextScreen& page) { rows.push_back(RowOf(page, 1)); };
  driver.Write(content);
  for (int r = 1; r <= kRows; ++r) rows.push_back(RowOf(display.screen, r));
  size_t used = rows.size();
  while (used > 0 && Blank(rows[used - 1])) --used;

  OpenedPicture picture;
  for (int r = 1; r <= kCanvasRows && static_cast<size_t>(r) <= used; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = rows[r - 1][c - 1];
      picture.canvas.PutCell(CellIndexOf(c, r), cell.character, cell.attribute);
    }
  }
  picture.rows = static_cast<int>(used);
  picture.rowsLeftOut = used > kCanvasRows ? static_cast<int>(used - kCanvasRows) : 0;
  return picture;
}

}  // namespace ansireel

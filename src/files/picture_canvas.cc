#include "files/picture_canvas.h"

#include "core/canvas.h"
#include "corrections/canvas_cells.h"
#include "formats/sauce.h"
#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/tall_canvas.h"

namespace ansireel {

OpenedPicture PictureCanvas(std::string_view file) {
  const std::string_view content = PictureContent(file);
  // Painted as the replays paint any file (play and render): by the rules
  // of a BBS terminal, a tune left open ending with the file.
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(true);
  TallCanvas tall(driver, kCanvasRows);
  driver.Write(content);
  driver.Finish();
  tall.End(display.screen);

  const long long last_drawn = tall.last_drawn_row();
  OpenedPicture picture;
  for (int r = 1; r <= kCanvasRows && r <= last_drawn; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = tall.At(c, r);
      picture.canvas.PutCell(CellIndexOf(c, r), cell.character, cell.attribute);
    }
  }
  constexpr long long kMostRows = 0x7FFFFFFF;
  picture.rows = static_cast<int>(last_drawn < kMostRows ? last_drawn : kMostRows);
  picture.rowsLeftOut = picture.rows > kCanvasRows ? picture.rows - kCanvasRows : 0;
  return picture;
}

}  // namespace ansireel

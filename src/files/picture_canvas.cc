#include "files/picture_canvas.h"

#include "edit/canvas_cells.h"
#include "formats/binary_picture.h"
#include "formats/sauce.h"
#include "platform/console_driver.h"
#include "platform/display.h"
#include "platform/tall_canvas.h"

namespace ansireel {

namespace {

// Cells as the editor's canvas takes them: the nearest of its sixteen
// colours, and for a font of 512 characters the code of the lower half
// whose shape is nearest to the upper half's, or '?'.
OpenedPicture CanvasOfCells(const BinaryPicture& picture) {
  const std::vector<Cell> cells = CellsInVgaColours(picture);
  const bool upper_half = picture.font && picture.font->glyph_count == 512;
  OpenedPicture opened;
  for (int r = 0; r < kCanvasRows && r < picture.rows; ++r)
    for (int c = 0; c < kColumns && c < picture.columns; ++c) {
      const size_t index = static_cast<size_t>(r) * picture.columns + c;
      Cell cell = cells[index];
      // The foreground's bright bit picks the half.
      if (upper_half && (picture.cells[index].attribute & kBrightBit))
        cell.character = NearestLowerShape(*picture.font, cell.character);
      opened.canvas.PutCell(CellIndexOf(c + 1, r + 1), cell.character, cell.attribute);
    }
  opened.rows = picture.rows;
  opened.rowsLeftOut = picture.rows > kCanvasRows ? picture.rows - kCanvasRows : 0;
  opened.columnsLeftOut = picture.columns > kColumns ? picture.columns - kColumns : 0;
  return opened;
}

}  // namespace

OpenedPicture PictureCanvas(std::string_view file, std::string_view name, std::optional<PictureFormat> format) {
  const std::optional<SauceRecord> sauce = ReadSauce(file).record;
  const PictureFormat read_as = format ? *format : DetectFormat(file.substr(0, 16), sauce, name);
  std::string translated;
  if (IsBinaryFormat(read_as)) {
    std::string_view content = BeforeSauce(file, sauce);
    if (sauce && sauce->file_size > 0 && sauce->file_size <= content.size()) content = content.substr(0, sauce->file_size);
    auto read = ReadBinaryPicture(read_as, content, sauce);
    // A picture its format cannot read is no picture: an empty canvas.
    if (auto* picture = std::get_if<BinaryPicture>(&read)) return CanvasOfCells(*picture);
    return OpenedPicture{};
  }
  if (read_as != PictureFormat::kAnsi) translated = TextFormatToAnsi(read_as, PictureContent(file));
  const std::string_view content = read_as == PictureFormat::kAnsi ? PictureContent(file) : translated;
  // Painted as the replays paint any file (play and render): by the rules
  // of a BBS terminal, a tune left open ending with the file.
  Display display;
  ConsoleDriver driver(display);
  driver.set_bbs_terminal(true);
  driver.set_unix_line_ends(content.find('\r') == std::string_view::npos);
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

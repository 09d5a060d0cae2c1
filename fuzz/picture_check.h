// What every picture a format reader gives must hold: as many cells as its
// rows and columns say, within the readers' bound, its exact colours one a
// cell or none; and the compact ANSI of it draws through the console
// driver without fault.
#pragma once

#include "check.h"
#include "formats/ansi_writer.h"
#include "formats/binary_picture.h"
#include "platform/console_driver.h"
#include "platform/display.h"

namespace ansireel {

inline void CheckPicture(const BinaryPicture& picture) {
  FUZZ_CHECK(picture.columns > 0 && picture.rows >= 0);
  FUZZ_CHECK(picture.cells.size() == static_cast<size_t>(picture.columns) * picture.rows);
  FUZZ_CHECK(picture.cells.size() <= kMostPictureCells);
  FUZZ_CHECK(picture.rgb.empty() || picture.rgb.size() == picture.cells.size());
  if (picture.font) {
    FUZZ_CHECK(picture.font->glyphs.size() == static_cast<size_t>(picture.font->glyph_count) * picture.font->height);
    if (picture.font->glyph_count == 512)
      for (int code = 0; code < 256; code += 37) (void)NearestLowerShape(*picture.font, static_cast<uint8_t>(code));
  }
  FUZZ_CHECK(CellsInVgaColours(picture).size() == picture.cells.size());
  if (picture.cells.size() <= 80 * 200) {
    Display display;
    ConsoleDriver driver(display);
    driver.Write(CompactAnsi(picture));
  }
}

}  // namespace ansireel

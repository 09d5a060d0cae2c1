// A picture's cells as ANSI that draws them, row by row: in the DOS form
// (code page 437 bytes, as a BBS or a DOS viewer takes them) and in the
// UTF-8 form a modern terminal shows with `cat`.
//
// The DOS form is compact: colours are sent only when they change, and only
// the parts that change; blank cells in black are skipped with a cursor
// move where that is shorter than spaces, and a row's blank end is left
// out. A row of 80 cells ends where the console wraps, others with CR LF.
// The UTF-8 form ends every row with a colour reset and a line feed, which
// `cat` through a terminal's own line discipline turns into a new line.
#pragma once

#include <string>

#include "formats/binary_picture.h"

namespace ansireel {

// Codes the console driver acts on instead of drawing (BEL, BS, TAB, LF,
// CR, the end-of-file mark, ESC): a cell of one is written as the nearest
// shape that draws.
uint8_t DrawableCode(uint8_t code);

// The first `columns` columns (80 at the most a DOS screen shows) of the
// picture, from a cleared screen, ending in the default colours.
std::string CompactAnsi(const BinaryPicture& picture, int columns = kColumns);

struct Utf8AnsiOptions {
  // 24-bit colour sequences with the picture's palette and exact colours,
  // instead of the sixteen standard colours.
  bool truecolor = false;
};
std::string Utf8Ansi(const BinaryPicture& picture, const Utf8AnsiOptions& options = {});

// Whether a cell shows as nothing on a black screen.
inline bool IsBlankCell(Cell cell, bool ice_colours) {
  const bool empty = cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
  const uint8_t background_mask = ice_colours ? 0xF0 : 0x70;
  return empty && (cell.attribute & background_mask) == 0;
}

}  // namespace ansireel

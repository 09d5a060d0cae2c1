/*
 * Shows a block or a clip reversed on the text page and restores what was there. Each cell is
 * saved in ed.corrections.reversed before it is changed, and both show functions first empty that
 * list through TakeAwayReversed.
 */
#include "corrections/reverse_video.h"

namespace ansireel {

uint8_t ReversedAttribute(uint8_t attribute) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  const int kept = attribute & (kBrightBit | kBlinkBit);
  // Swapping equal colours would change nothing, so their six bits are flipped instead: 0x11
  // becomes 0x66, while 0x17 takes the swap below and becomes 0x71.
  if (foreground == background) return static_cast<uint8_t>(attribute ^ 0x77);
  return static_cast<uint8_t>(kept | foreground << 4 | background);
}

void ShowReversed(Editor& ed, const Block& block) {
  // Has to come first: otherwise an attribute that is already reversed would be saved as the
  // cell's own.
  TakeAwayReversed(ed);
  TextScreen& screen = ed.pc.screen();
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      const int index = CellIndexOf(column, row);
      const Cell cell = screen.GetCell(index);
      const uint8_t attribute = cell.attribute;
      ed.corrections.reversed.push_back(ReversedCell{static_cast<uint16_t>(index), attribute, cell.character});
      screen.PutAttribute(index, ReversedAttribute(attribute));
    }
  }
}

void ShowClipReversed(Editor& ed, const Clip& clip, int column, int row) {
  TakeAwayReversed(ed);
  TextScreen& screen = ed.pc.screen();
  for (int r = 0; r < clip.rows; ++r) {
    for (int c = 0; c < clip.columns; ++c) {
      // A clip cell off the canvas is neither saved nor drawn; the others keep their offsets, so a
      // clip may hang over an edge.
      if (!OnCanvas(column + c, row + r)) continue;
      const int index = CellIndexOf(column + c, row + r);
      const Cell shown = screen.GetCell(index);
      ed.corrections.reversed.push_back(ReversedCell{static_cast<uint16_t>(index), shown.attribute, shown.character});
      const Cell moved = clip.cells[static_cast<size_t>(r * clip.columns + c)];
      screen.PutCell(index, moved.character, ReversedAttribute(moved.attribute));
    }
  }
}

void TakeAwayReversed(Editor& ed) {
  // Last first: a cell held twice gets back what it first had.
  auto& reversed = ed.corrections.reversed;
  for (auto cell = reversed.rbegin(); cell != reversed.rend(); ++cell) {
    ed.pc.screen().PutCell(cell->index, cell->character, cell->attribute);
  }
  ed.corrections.reversed.clear();
}

}  // namespace ansireel

#include "corrections/reverse_video.h"

namespace ansireel {

uint8_t ReversedAttribute(uint8_t attribute) {
  const int foreground = attribute & 0x07;
  const int background = (attribute >> 4) & 0x07;
  const int kept = attribute & (kBrightBit | kBlinkBit);
  if (foreground == background) return static_cast<uint8_t>(attribute ^ 0x77);
  return static_cast<uint8_t>(kept | foreground << 4 | background);
}

void ShowReversed(Editor& ed, const Block& block) {
  TakeAwayReversed(ed);
  TextScreen& screen = ed.pc.screen();
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      const int index = CellIndexOf(column, row);
      const uint8_t attribute = screen.GetCell(index).attribute;
      ed.corrections.reversed.push_back(ReversedCell{static_cast<uint16_t>(index), attribute});
      screen.PutAttribute(index, ReversedAttribute(attribute));
    }
  }
}

void TakeAwayReversed(Editor& ed) {
  for (const ReversedCell& cell : ed.corrections.reversed) ed.pc.screen().PutAttribute(cell.index, cell.attribute);
  ed.corrections.reversed.clear();
}

}  // namespace ansireel

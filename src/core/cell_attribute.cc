/*
 * Converts the pen's ANSI colours to PC order and packs them: Bold 4 on 1 gives 4 * 16 + 1 + 8 =
 * 73.
 */
#include "core/cell_attribute.h"

#include "pc/colour_order.h"

namespace ansireel {

void ComputeCellAttribute(Editor& ed) {
  const int pc_fg = ColourOrderMap(ed.st.foreground);
  const int pc_bg = ColourOrderMap(ed.st.background);
  int attribute = pc_bg * 16 + pc_fg;
  if (ed.st.attributeMode == kModeBold) attribute += 8;
  ed.st.cellAttribute = static_cast<uint8_t>(attribute);
}

}  // namespace ansireel

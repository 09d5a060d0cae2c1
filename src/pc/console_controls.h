// The codes the console acts on instead of drawing them: a byte of one of
// them in the art file or the display stream moves the cursor, scrolls,
// beeps, starts a sequence or (0x1A, DOS's end of file) ends every replay
// there. Every other code of the 256 draws its code page 437 shape.
#pragma once

#include <cstdint>

namespace ansireel {

constexpr bool ConsoleTakesAsControl(uint8_t code) {
  switch (code) {
    case 0x07:  // BEL
    case 0x08:  // BS
    case 0x09:  // TAB
    case 0x0A:  // LF
    case 0x0D:  // CR
    case 0x1A:  // end of file
    case 0x1B:  // ESC
      return true;
    default: return false;
  }
}

}  // namespace ansireel

// The font keys of the main loop's dispatch.
#include "letter_fonts/font_keys.h"
#include "letter_fonts/font_descriptor.h"
#include "letter_fonts/font_engine.h"

namespace ansireel {

bool IsFontKey(uint8_t scan_code) { return FontForScan(scan_code) != nullptr; }

void RunFontForKey(Editor& ed, uint8_t scan_code) {
  if (const FontDescriptor* font = FontForScan(scan_code)) RunFont(ed, *font);
}

}  // namespace ansireel

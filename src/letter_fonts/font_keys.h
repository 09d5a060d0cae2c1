// The keys that open a font: Alt and a letter, Alt-F1 to Alt-F8.
#pragma once

#include <cstdint>

#include "core/editor.h"

namespace ansireel {

// True when the scan code opens a font (ScrollLock off).
bool IsFontKey(uint8_t scan_code);
void RunFontForKey(Editor& ed, uint8_t scan_code);  // the dispatcher commits after

}  // namespace ansireel

// Reading one whole key: the key loops of the editor and its features read
// keys this way, and the state keeps them as the main loop does (lastKey,
// lastScanCode). A few prompts read single key bytes on purpose, so that
// the scan code of an extended key is read again as a key of its own.
#pragma once

#include "core/editor.h"
#include "pc/pc_key.h"

namespace ansireel {

PcKey ReadKey(Editor& ed);

}  // namespace ansireel

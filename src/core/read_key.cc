/*
 * Reads one key and stores its code; lastScanCode changes only for extended keys.
 */
#include "core/read_key.h"

namespace ansireel {

PcKey ReadKey(Editor& ed) {
  const PcKey key = ReadPcKey(ed.pc);
  ed.st.lastKey = key.code();
  if (key.extended()) ed.st.lastScanCode = key.scan();
  return key;
}

}  // namespace ansireel

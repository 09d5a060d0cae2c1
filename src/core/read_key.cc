#include "core/read_key.h"

namespace ansireel {

PcKey ReadKey(Editor& ed) {
  const uint8_t first = ed.pc.ReadKeyByte();
  ed.st.lastKey = first;
  if (first != 0) return PcKey::Plain(first);
  const bool own = ed.pc.EditorKeyByteNext();
  const uint8_t scan = ed.pc.ReadKeyByte();
  if (own && scan >= kEditorKeyByte && scan < kEditorKeyByte + kEditorKeyCount) {
    return PcKey::Own(static_cast<EditorKey>(scan - kEditorKeyByte));
  }
  ed.st.lastScanCode = scan;
  return PcKey::Extended(scan);
}

}  // namespace ansireel

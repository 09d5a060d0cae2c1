// Fonts not built yet.
#include "core/features.h"
#include "core/key_codes.h"

namespace ansireel {

bool IsFontKey(uint8_t scan_code) {
  switch (scan_code) {
    case kScanAltY: case kScanAltU: case kScanAltI: case kScanAltP: case kScanAltG:
    case kScanAltJ: case kScanAltK: case kScanAltL: case kScanAltV: case kScanAltB:
      return true;
    default:
      return scan_code >= kScanAltF1 && scan_code <= kScanAltF8;
  }
}
void RunFontForKey(Editor& ed, uint8_t) { FeatureNotBuilt(ed, "fonts"); }
void ShowFontsMenu(Editor& ed) { FeatureNotBuilt(ed, "fonts menu"); }
void ShowOverlayFontsMenu(Editor& ed) { FeatureNotBuilt(ed, "overlay fonts menu"); }

}  // namespace ansireel

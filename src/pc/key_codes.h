// PC key codes: the ASCII codes of the plain keys and the scan codes that
// follow a 0 byte for the extended keys, as the BIOS keyboard gives them.
#pragma once

#include <cstdint>

namespace ansireel {

// Plain keys.
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyTab = 9;
inline constexpr uint8_t kKeyReturn = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = 32;

// clang-format off
// Extended keys: scan code after the 0 byte.
inline constexpr uint8_t kScanShiftTab = 15;
inline constexpr uint8_t kScanAltQ = 16, kScanAltW = 17, kScanAltE = 18, kScanAltR = 19, kScanAltT = 20,
                         kScanAltY = 21, kScanAltU = 22, kScanAltI = 23, kScanAltO = 24, kScanAltP = 25;
inline constexpr uint8_t kScanAltA = 30, kScanAltS = 31, kScanAltD = 32, kScanAltF = 33, kScanAltG = 34,
                         kScanAltH = 35, kScanAltJ = 36, kScanAltK = 37, kScanAltL = 38;
inline constexpr uint8_t kScanAltZ = 44, kScanAltX = 45, kScanAltC = 46, kScanAltV = 47, kScanAltB = 48,
                         kScanAltN = 49, kScanAltM = 50;
inline constexpr uint8_t kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
                         kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68;
inline constexpr uint8_t kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
                         kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanInsert = 82, kScanDelete = 83;
inline constexpr uint8_t kScanShiftF1 = 84, kScanShiftF2 = 85, kScanShiftF3 = 86;
inline constexpr uint8_t kScanF11 = 87, kScanF12 = 88;
inline constexpr uint8_t kScanShiftF6 = 89, kScanShiftF7 = 90, kScanShiftF8 = 91, kScanShiftF9 = 92,
                         kScanShiftF10 = 93;
inline constexpr uint8_t kScanAltF1 = 104, kScanAltF2 = 105, kScanAltF3 = 106, kScanAltF4 = 107,
                         kScanAltF5 = 108, kScanAltF6 = 109, kScanAltF7 = 110, kScanAltF8 = 111,
                         kScanAltF9 = 112, kScanAltF10 = 113;
inline constexpr uint8_t kScanAlt1 = 120, kScanAlt2 = 121, kScanAlt3 = 122, kScanAlt4 = 123, kScanAlt5 = 124,
                         kScanAlt6 = 125, kScanAlt7 = 126, kScanAlt8 = 127, kScanAlt9 = 128, kScanAlt0 = 129,
                         kScanAltMinus = 130, kScanAltEquals = 131;
// clang-format on

// Shift-F1 to Shift-F10 are 84 to 93. Shift-F4 and Shift-F5 share 87 and 88
// with F-11 and F-12, and act as those.
constexpr uint8_t ScanShiftF(int n) { return static_cast<uint8_t>(kScanShiftF1 - 1 + n); }
constexpr uint8_t ScanF(int n) { return static_cast<uint8_t>(n <= 10 ? kScanF1 - 1 + n : kScanF11 - 11 + n); }
constexpr uint8_t ScanAltF(int n) { return static_cast<uint8_t>(kScanAltF1 - 1 + n); }
// Alt-1 ... Alt-9 are 120 ... 128, Alt-0 is 129.
constexpr uint8_t ScanAltDigit(int digit) {
  return static_cast<uint8_t>(digit == 0 ? kScanAlt0 : kScanAlt1 - 1 + digit);
}

// The scan code of Alt and a letter, 0 if none.
constexpr uint8_t ScanAltLetter(char letter) {
  constexpr const char* kKeyboardRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr uint8_t kFirst[] = {kScanAltQ, kScanAltA, kScanAltZ};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; kKeyboardRows[r][i] != 0; ++i) {
      if (kKeyboardRows[r][i] == letter) return static_cast<uint8_t>(kFirst[r] + i);
    }
  }
  return 0;
}

static_assert(ScanF(10) == kScanF10 && ScanF(12) == kScanF12 && ScanShiftF(10) == kScanShiftF10 &&
              ScanAltF(10) == kScanAltF10 && ScanAltDigit(9) == kScanAlt9 && ScanAltLetter('m') == kScanAltM);

}  // namespace ansireel

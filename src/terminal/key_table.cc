/*
 * Links the escape sequences terminals send for function and cursor keys to PC scan codes, through
 * two constant tables. The key decoder passes a sequence's form and code to LookUpFunctionKey,
 * which finds the key and any modifiers the sequence itself stands for; the decoder joins those
 * with the modifiers it parsed and passes both to ScanCodeOf, which picks one code from the key's
 * row. SpelledKeyBytes goes the other way, from a table row back to bytes. The tables are
 * constexpr and the functions keep no state, so calls need no order.
 */
#include "terminal/key_table.h"

#include <array>
#include <cstddef>

namespace ansireel {

namespace {

using K = FunctionKey;
using F = KeyForm;

using Spelling = KeySpelling;

// clang-format off
constexpr std::array kSpellings = {
    //        form             code  key           sent by
    Spelling{F::kCsiNumber,     1,  K::kHome,     "tmux, rxvt, Linux console"},
    Spelling{F::kCsiNumber,     2,  K::kInsert,   "all"},
    Spelling{F::kCsiNumber,     3,  K::kDelete,   "all"},
    Spelling{F::kCsiNumber,     4,  K::kEnd,      "tmux, rxvt, Linux console"},
    Spelling{F::kCsiNumber,     5,  K::kPgUp,     "all"},
    Spelling{F::kCsiNumber,     6,  K::kPgDn,     "all"},
    Spelling{F::kCsiNumber,     7,  K::kHome,     "rxvt, kitty"},
    Spelling{F::kCsiNumber,     8,  K::kEnd,      "rxvt, kitty"},
    Spelling{F::kCsiNumber,    11,  K::kF1,       "rxvt, kitty"},
    Spelling{F::kCsiNumber,    12,  K::kF2,       "rxvt, kitty"},
    Spelling{F::kCsiNumber,    13,  K::kF3,       "rxvt, kitty"},
    Spelling{F::kCsiNumber,    14,  K::kF4,       "rxvt, kitty"},
    Spelling{F::kCsiNumber,    15,  K::kF5,       "xterm, tmux, kitty"},
    Spelling{F::kCsiNumber,    17,  K::kF6,       "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    18,  K::kF7,       "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    19,  K::kF8,       "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    20,  K::kF9,       "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    21,  K::kF10,      "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    23,  K::kF11,      "xterm, tmux, kitty, Linux console"},
    Spelling{F::kCsiNumber,    24,  K::kF12,      "xterm, tmux, kitty, Linux console"},
    // Shift-F1 and Shift-F2 are 23~ and 24~ there too: they stay F11, F12.
    Spelling{F::kCsiNumber,    25,  K::kF3,       "Linux console, rxvt: Shift-F3", kModShift},
    Spelling{F::kCsiNumber,    26,  K::kF4,       "Linux console, rxvt: Shift-F4", kModShift},
    Spelling{F::kCsiNumber,    28,  K::kF5,       "Linux console, rxvt: Shift-F5", kModShift},
    Spelling{F::kCsiNumber,    29,  K::kF6,       "Linux console, rxvt: Shift-F6", kModShift},
    Spelling{F::kCsiNumber,    31,  K::kF7,       "Linux console, rxvt: Shift-F7", kModShift},
    Spelling{F::kCsiNumber,    32,  K::kF8,       "Linux console, rxvt: Shift-F8", kModShift},
    Spelling{F::kCsiNumber,    33,  K::kF9,       "Linux console, rxvt: Shift-F9", kModShift},
    Spelling{F::kCsiNumber,    34,  K::kF10,      "Linux console, rxvt: Shift-F10", kModShift},
    Spelling{F::kCsiLetter,   'A',  K::kUp,       "all"},
    Spelling{F::kCsiLetter,   'B',  K::kDown,     "all"},
    Spelling{F::kCsiLetter,   'C',  K::kRight,    "all"},
    Spelling{F::kCsiLetter,   'D',  K::kLeft,     "all"},
    Spelling{F::kCsiLetter,   'H',  K::kHome,     "xterm, kitty"},
    Spelling{F::kCsiLetter,   'F',  K::kEnd,      "xterm, kitty"},
    Spelling{F::kCsiLetter,   'P',  K::kF1,       "xterm with modifiers, kitty"},
    Spelling{F::kCsiLetter,   'Q',  K::kF2,       "xterm with modifiers, kitty"},
    Spelling{F::kCsiLetter,   'R',  K::kF3,       "xterm with modifiers"},
    Spelling{F::kCsiLetter,   'S',  K::kF4,       "xterm with modifiers, kitty"},
    Spelling{F::kCsiLetter,   'Z',  K::kShiftTab, "all"},
    Spelling{F::kCsiLetter,   'a',  K::kUp,       "rxvt: Shift-Up", kModShift},
    Spelling{F::kCsiLetter,   'b',  K::kDown,     "rxvt: Shift-Down", kModShift},
    Spelling{F::kCsiLetter,   'c',  K::kRight,    "rxvt: Shift-Right", kModShift},
    Spelling{F::kCsiLetter,   'd',  K::kLeft,     "rxvt: Shift-Left", kModShift},
    Spelling{F::kSs3Letter,   'A',  K::kUp,       "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'B',  K::kDown,     "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'C',  K::kRight,    "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'D',  K::kLeft,     "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'H',  K::kHome,     "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'F',  K::kEnd,      "xterm application cursor mode"},
    Spelling{F::kSs3Letter,   'a',  K::kUp,       "rxvt: Ctrl-Up", kModCtrl},
    Spelling{F::kSs3Letter,   'b',  K::kDown,     "rxvt: Ctrl-Down", kModCtrl},
    Spelling{F::kSs3Letter,   'c',  K::kRight,    "rxvt: Ctrl-Right", kModCtrl},
    Spelling{F::kSs3Letter,   'd',  K::kLeft,     "rxvt: Ctrl-Left", kModCtrl},
    Spelling{F::kSs3Letter,   'P',  K::kF1,       "xterm, tmux"},
    Spelling{F::kSs3Letter,   'Q',  K::kF2,       "xterm, tmux"},
    Spelling{F::kSs3Letter,   'R',  K::kF3,       "xterm, tmux"},
    Spelling{F::kSs3Letter,   'S',  K::kF4,       "xterm, tmux"},
    Spelling{F::kLinuxLetter, 'A',  K::kF1,       "Linux console"},
    Spelling{F::kLinuxLetter, 'B',  K::kF2,       "Linux console"},
    Spelling{F::kLinuxLetter, 'C',  K::kF3,       "Linux console"},
    Spelling{F::kLinuxLetter, 'D',  K::kF4,       "Linux console"},
    Spelling{F::kLinuxLetter, 'E',  K::kF5,       "Linux console"},
};

// PC scan codes of each key: alone (or with Shift where the PC gives the
// same code), with Shift, with Ctrl, with Alt.
struct PcCodes { uint8_t plain, shift, ctrl, alt; };
// Indexed by the numeric value of FunctionKey, so the rows must stand in the order of its
// enumerators. The assertion below checks only the declared size: two swapped rows would still
// compile, and a row left out would shift the later ones and leave zeros at the end, which the
// decoder drops as no key.
constexpr std::array<PcCodes, 23> kPcCodes = {{
    //  plain shift ctrl  alt
    {    59,   84,   94,  104},  // F1
    {    60,   85,   95,  105},  // F2
    {    61,   86,   96,  106},  // F3
    {    62,   87,   97,  107},  // F4
    {    63,   88,   98,  108},  // F5
    {    64,   89,   99,  109},  // F6
    {    65,   90,  100,  110},  // F7
    {    66,   91,  101,  111},  // F8
    {    67,   92,  102,  112},  // F9
    {    68,   93,  103,  113},  // F10
    {    87,  135,  137,  139},  // F11
    {    88,  136,  138,  140},  // F12
    {    71,   71,  119,  151},  // Home
    {    72,   72,  141,  152},  // Up
    {    73,   73,  132,  153},  // PgUp
    {    75,   75,  115,  155},  // Left
    {    77,   77,  116,  157},  // Right
    {    79,   79,  117,  159},  // End
    {    80,   80,  145,  160},  // Down
    {    81,   81,  118,  161},  // PgDn
    {    82,   82,  146,  162},  // Insert
    {    83,   83,  147,  163},  // Delete
    {    15,   15,   15,   15},  // Shift-Tab
}};
// clang-format on
static_assert(kPcCodes.size() == static_cast<size_t>(FunctionKey::kShiftTab) + 1);

}  // namespace

// The span views an array of static lifetime, so a caller may keep it.
std::span<const KeySpelling> KeySpellings() { return kSpellings; }

// Only `modifiers` goes into the bytes; those the spelling implies are not added, since its code
// already carries them: the CSI 'a' row with modifiers 0 gives ESC [ a, which looks up as Up with
// Shift.
std::string SpelledKeyBytes(const KeySpelling& spelling, int modifiers) {
  // On the wire the modifier field is the bit mask plus one, and the decoder takes the one off
  // again: a mask of 4 is sent as 5. Without modifiers the field is left out.
  const std::string parameter = modifiers == 0 ? "" : std::to_string(modifiers + 1);
  const char letter = static_cast<char>(spelling.code);
  switch (spelling.form) {
    case KeyForm::kCsiNumber:
      // Code 3 with a mask of 4 gives ESC [ 3 ; 5 ~, and with none ESC [ 3 ~.
      return "\x1B[" + std::to_string(spelling.code) + (parameter.empty() ? "" : ";" + parameter) + "~";
    // The 1 fills the first parameter, because the decoder reads modifiers from the second: 'A'
    // with a mask of 4 gives ESC [ 1 ; 5 A.
    case KeyForm::kCsiLetter: return "\x1B[" + (parameter.empty() ? "" : "1;" + parameter) + letter;
    // This form and the next drop `modifiers`. The std::string is needed: a char added to a bare
    // literal would move the pointer instead of appending.
    case KeyForm::kSs3Letter: return std::string("\x1BO") + letter;
    case KeyForm::kLinuxLetter: return std::string("\x1B[[") + letter;
  }
  // Reached only by a form outside the four cases.
  return {};
}

// Scans from the top, so the first row that matches wins and a later duplicate would never be
// found.
std::optional<FunctionKey> LookUpFunctionKey(KeyForm form, int code, int* implied_modifiers) {
  for (const Spelling& s : kSpellings) {
    // The code alone is ambiguous: 'A' is Up after CSI or SS3 but F1 in the Linux form, and 'a' is
    // Shift-Up after CSI but Ctrl-Up after SS3.
    if (s.form != form || s.code != code) continue;
    // The pointer may be null. It is written only on a match, so a caller that reads it regardless
    // must set it beforehand.
    if (implied_modifiers) *implied_modifiers = s.modifiers;
    return s.key;
  }
  // CSI 16 ~, for one, has no row, and the decoder then emits nothing.
  return std::nullopt;
}

// `key` must be one of the enumerators, as it indexes the table directly.
uint8_t ScanCodeOf(FunctionKey key, int modifiers) {
  const PcCodes& codes = kPcCodes[static_cast<size_t>(key)];
  // One column is chosen, never a mix: Alt outranks Ctrl, and Ctrl outranks Shift. F3 gives 61
  // alone, 86 with Shift, 96 with Ctrl and Shift, and 106 as soon as Alt is among them.
  if (modifiers & kModAlt) return codes.alt;
  if (modifiers & kModCtrl) return codes.ctrl;
  if (modifiers & kModShift) return codes.shift;
  return codes.plain;
}

}  // namespace ansireel

// The keys terminals send as escape sequences, and the PC scan codes they
// stand for. Every terminal's spelling of a key is one row of one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ansireel {

enum class FunctionKey : uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kInsert,
  kDelete,
  kShiftTab,
};

// How a key is spelled: CSI number "~", CSI [parameters] letter, SS3
// letter (ESC O), or the Linux console's CSI "[" letter.
enum class KeyForm : uint8_t { kCsiNumber, kCsiLetter, kSs3Letter, kLinuxLetter };

// Modifier bits of xterm's and kitty's modifier parameter (parameter - 1).
inline constexpr int kModShift = 1;
inline constexpr int kModAlt = 2;
inline constexpr int kModCtrl = 4;

// One terminal's spelling of a key: `code` is the number before "~" or the
// final letter; `modifiers` the held keys the spelling itself stands for.
struct KeySpelling {
  KeyForm form;
  int code;
  FunctionKey key;
  const char* sent_by;
  int modifiers = 0;
};

// Every spelling the decoder knows, one row each.
std::span<const KeySpelling> KeySpellings();

// The bytes a terminal sends for `spelling` with `modifiers` held (xterm's
// modifier parameter; the Linux console's F1-F5 and SS3 letters take none).
std::string SpelledKeyBytes(const KeySpelling& spelling, int modifiers);

// `implied_modifiers`: the held keys the spelling itself stands for (the
// Linux console's and rxvt's Shift-F3 ... Shift-F10 are keys of their own).
std::optional<FunctionKey> LookUpFunctionKey(KeyForm form, int code, int* implied_modifiers = nullptr);

// The scan code of the key with those modifiers held; Alt outranks Ctrl,
// Ctrl outranks Shift, as on a PC. 0 when the PC has no such key.
uint8_t ScanCodeOf(FunctionKey key, int modifiers);

}  // namespace ansireel

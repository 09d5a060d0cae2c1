// The key script of the headless runner.
//
// Tokens are separated by white space; "#" starts a comment to the end of
// the line. A token is one of:
//   "text"            each character typed as a plain key (32-126); \" and \\ inside
//   Esc Return Tab Backspace Space Shift-Tab Up Down Left Right Home End
//   PgUp PgDn Insert Delete F1..F12 Shift-F1..Shift-F10 Alt-F1..Alt-F10
//   Alt-A..Alt-Z Alt-0..Alt-9 Alt-- Alt-= Ctrl-A..Ctrl-Z
//   Undo Redo Block Paste Flood   the editor's own keys: undo, redo, block, paste, flood fill
//   byte:N            any plain key code 1-255
//   scan:N            an extended key: 0, then N
//   KEY*N             that key N times
//   wait MS           the next key becomes waiting MS ms after the previous key was read
//   press ctrl|lshift|rshift|alt, release ctrl|lshift|rshift|alt
//   scrolllock on|off
//   dump FILE         the 4000 bytes of the text page, at the next key query
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc_key.h"

namespace ansireel {

struct ScriptItem {
  enum class Kind { kKey, kShiftOn, kShiftOff, kDump, kEnd };
  Kind kind = Kind::kKey;
  // Milliseconds after the previous key was read at which this item takes
  // effect (the sum of the waits since that key).
  long long delay_ms = 0;
  std::vector<uint8_t> bytes;  // kKey: 1 byte, or 0 and a scan code
  uint8_t shift_bit = 0;       // kShiftOn, kShiftOff
  std::string path;            // kDump
  bool editor_key = false;     // kKey: a key of the editor's own, its bytes 0 and its code
  friend bool operator==(const ScriptItem&, const ScriptItem&) = default;
};

struct Script {
  std::vector<ScriptItem> items;  // always ends with one kEnd item
  friend bool operator==(const Script&, const Script&) = default;
};

// What one script may ask for, so that its cost stays in proportion to its
// text: a run of many keys takes memory, and virtual time takes CPU (the
// editor polls the keyboard once a millisecond). Both are far beyond any
// real session.
inline constexpr long long kMaxScriptKeys = 1'000'000;
inline constexpr long long kMaxScriptWaitMs = 24LL * 60 * 60 * 1000;  // all waits together

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a script; on a syntax error or a script beyond the bounds above
// returns nullopt and fills `error`.
std::optional<Script> ParseScript(std::string_view text, ScriptError* error);

// A script text that parses back to `script`: keys as byte:N and scan:N
// (the editor's own keys by name), one item a line.
std::string PrintScript(const Script& script);

// The key bytes of a key name ("F1", "Alt-X", "Ctrl-C", "byte:7", "Undo" ...),
// or an empty vector when the name is unknown.
std::vector<uint8_t> KeyBytesOfName(std::string_view name);
// The editor key a name gives ("Undo" ...), if it names one.
std::optional<EditorKey> EditorKeyOfName(std::string_view name);

}  // namespace ansireel

// One key as the editor reads it: a plain key with its code (1 to 255), or
// an extended key with its scan code (the keyboard gives 0, then the scan
// code). Key loops ask a key its kind, then its code or scan code, which
// platform/key_codes.h names.
#pragma once

#include <cstdint>

namespace ansireel {

// Keys of the editor's own, which no PC keyboard has: the corrections and
// the font browser. The terminal's Ctrl-A prefix and the headless script's
// tokens produce them.
enum class EditorKey : uint8_t { kUndo, kRedo, kBlock, kPaste, kFlood, kFonts };
inline constexpr int kEditorKeyCount = 6;

// Through the keyboard's bytes an editor key travels as 0 and then
// kEditorKeyByte + its number, so that whatever reads bytes alone sees an
// extended key it has no use for; the host marks the second byte as the
// editor's own (Host::EditorKeyByteNext), which tells it apart from a PC
// key with that scan code.
inline constexpr uint8_t kEditorKeyByte = 0xF0;
constexpr uint8_t EditorKeyByte(EditorKey key) { return static_cast<uint8_t>(kEditorKeyByte + static_cast<int>(key)); }

class PcKey {
 public:
  // kOwn: a key of the editor's own, distinct from every PC key; a key of a
  // kind a loop does not know matches none of its keys.
  enum class Kind : uint8_t { kPlain, kExtended, kOwn };

  constexpr PcKey() = default;
  static constexpr PcKey Plain(uint8_t code) { return PcKey(Kind::kPlain, code); }
  static constexpr PcKey Extended(uint8_t scan_code) { return PcKey(Kind::kExtended, scan_code); }
  static constexpr PcKey Own(EditorKey key) { return PcKey(Kind::kOwn, static_cast<uint8_t>(key)); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool plain() const { return kind_ == Kind::kPlain; }
  constexpr bool extended() const { return kind_ == Kind::kExtended; }
  constexpr bool own() const { return kind_ == Kind::kOwn; }
  // The plain key's code; 0 for any other kind (the byte the keyboard gives
  // first for an extended key).
  constexpr uint8_t code() const { return plain() ? value_ : 0; }
  // The extended key's scan code; 0 for any other kind.
  constexpr uint8_t scan() const { return extended() ? value_ : 0; }
  // The editor key; only for a key of that kind.
  constexpr EditorKey editor_key() const { return static_cast<EditorKey>(value_); }

  constexpr bool operator==(const PcKey&) const = default;

 private:
  constexpr PcKey(Kind kind, uint8_t value) : kind_(kind), value_(value) {}
  Kind kind_ = Kind::kPlain;
  uint8_t value_ = 0;
};

}  // namespace ansireel

// One key as the editor reads it: a plain key with its code (1 to 255), or
// an extended key with its scan code (the keyboard gives 0, then the scan
// code). Key loops ask a key its kind, then its code or scan code, which
// platform/key_codes.h names.
#pragma once

#include <cstdint>

namespace ansireel {

class PcKey {
 public:
  // Further kinds (keys of the editor's own, distinct from every PC key) go
  // here; a key of a kind a loop does not know matches none of its keys.
  enum class Kind : uint8_t { kPlain, kExtended };

  constexpr PcKey() = default;
  static constexpr PcKey Plain(uint8_t code) { return PcKey(Kind::kPlain, code); }
  static constexpr PcKey Extended(uint8_t scan_code) { return PcKey(Kind::kExtended, scan_code); }

  constexpr Kind kind() const { return kind_; }
  constexpr bool plain() const { return kind_ == Kind::kPlain; }
  constexpr bool extended() const { return kind_ == Kind::kExtended; }
  // The plain key's code; 0 for any other kind (the byte the keyboard gives
  // first for an extended key).
  constexpr uint8_t code() const { return plain() ? value_ : 0; }
  // The extended key's scan code; 0 for any other kind.
  constexpr uint8_t scan() const { return extended() ? value_ : 0; }

  constexpr bool operator==(const PcKey&) const = default;

 private:
  constexpr PcKey(Kind kind, uint8_t value) : kind_(kind), value_(value) {}
  Kind kind_ = Kind::kPlain;
  uint8_t value_ = 0;
};

}  // namespace ansireel

// Letters A to Z as a to z (or a to z as A to Z), every other byte as it is:
// how names, options, extensions and the letters of codes are compared in
// any case (the locale plays no part).
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace ansireel

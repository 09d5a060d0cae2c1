// Letters A to Z as a to z, every other byte as it is: how names, options and
// extensions are compared in any case (the locale plays no part).
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace ansireel

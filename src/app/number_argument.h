// Numbers on the command line: whole decimal numbers in a range, and the
// modem speeds the replays take.
#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "replay/modem_speeds.h"

namespace ansireel {

// The number `text` spells, if it is all digits (a sign allowed) and lies
// in [low, high].
inline std::optional<long long> NumberArgument(const std::string& text, long long low, long long high) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || value < low || value > high) return std::nullopt;
  return value;
}

// A --baud value: 300 to 115200 bits per second, or 0 (kUnpaced).
inline std::optional<int> BaudArgument(const std::string& text) {
  const std::optional<long long> baud = NumberArgument(text, kUnpaced, kFastestBaud);
  if (!baud || (*baud != kUnpaced && *baud < kSlowestBaud)) return std::nullopt;
  return static_cast<int>(*baud);
}

inline constexpr const char* kBaudProblem = "--baud needs 300 to 115200, or 0 for no pacing";

}  // namespace ansireel

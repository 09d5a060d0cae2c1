/*
 * Scans for @ codes and replaces each complete one with its ANSI sequence. A code that fails its
 * checks falls through to the next test, and in the end its @ is copied alone, so the characters
 * after it are scanned again as ordinary text.
 */
#include "formats/pcboard_text.h"

#include <optional>

#include "formats/attribute_sgr.h"
#include "system/ascii_case.h"

namespace ansireel {
namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// Only the text is raised to upper case, so `word` must be given in upper case. `at` must not be
// past the end.
bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (AsciiUpper(text[at + i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::string PcBoardToAnsi(std::string_view text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text[at] != '@') {
      ansi += text[at++];
      continue;
    }
    if (StartsWithNoCase(text, at, "@X") && at + 3 < text.size()) {
      const auto background = HexDigit(text[at + 2]);
      const auto foreground = HexDigit(text[at + 3]);
      if (background && foreground) {
        // @X1F gives 0x1F, bright white on blue.
        ansi += AttributeSgr(static_cast<uint8_t>((*background << 4) | *foreground));
        at += 4;
        continue;
      }
    }
    if (StartsWithNoCase(text, at, "@CLS@")) {
      ansi += "\x1B[2J";
      at += 5;
      continue;
    }
    if (StartsWithNoCase(text, at, "@POS:")) {
      size_t end = at + 5;
      int column = 0;
      // At most three digits are taken, so the column stays within 999.
      while (end < text.size() && end < at + 8 && text[end] >= '0' && text[end] <= '9')
        column = column * 10 + (text[end++] - '0');
      if (end > at + 5 && end < text.size() && text[end] == '@') {
        // Back to the row's start, then right: the console driver knows no
        // absolute column of its own.
        ansi += "\r";
        // Column 40 moves right 39. Columns 0 and 1 need no move, and a count of 0 would still
        // move by one.
        if (column > 1) ansi += "\x1B[" + std::to_string(column - 1) + "C";
        at = end + 1;
        continue;
      }
    }
    ansi += text[at++];
  }
  return ansi;
}

}  // namespace ansireel

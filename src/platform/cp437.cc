/*
 * Converts text between code page 437 and UTF-8, going through Unicode code points in both
 * directions. Codes 0x00 and 0xFF come out as spaces, so they do not survive a round trip.
 */
#include "platform/cp437.h"

namespace ansireel {

namespace {

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2588 becomes E2 96 88.
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string Cp437ToUtf8(uint8_t code) {
  std::string out;
  // 0x00 and 0xFF are blank cells on a PC; draw them as spaces.
  const char32_t u = (code == 0x00 || code == 0xFF) ? U' ' : kCp437Unicode[code];
  AppendUtf8(out, u);
  return out;
}

std::string Cp437ToUtf8(std::string_view codes) {
  std::string out;
  // Code page 437 characters all lie below U+10000, so three bytes each is the most they can need.
  out.reserve(codes.size() * 3);
  for (char c : codes) out += Cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    // DecodeUtf8 advances i past what it read, which is what ends this loop; a character with no
    // code becomes a question mark.
    const auto code = Cp437FromUnicode(DecodeUtf8(utf8, i));
    out += static_cast<char>(code ? *code : '?');
  }
  return out;
}

}  // namespace ansireel

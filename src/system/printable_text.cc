/*
 * Turns arbitrary bytes into a printable line in one pass from left to right. ASCII is settled
 * byte by byte; anything from 0x80 up goes to a strict UTF-8 check, whose answer decides whether a
 * whole sequence is copied, escaped as a C1 control, or given up one byte at a time.
 */
#include "system/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace ansireel {

namespace {

std::string Escape(const char* form, unsigned value) {
  char out[8];
  std::snprintf(out, sizeof out, form, value);
  return out;
}

// The length of the UTF-8 sequence starting at `i`, or 0 when the bytes
// there are not one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // Leads such as C0, C1 and F5 to FF leave the length at 0. The bound is tested before the later
  // bytes are read, so a sequence cut off by the end of the text also gives 0.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  const auto second = static_cast<uint8_t>(text[i + 1]);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // a surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      out += Escape("\\x%02X", byte);
      ++i;
      continue;
    }
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      out += Escape("\\x%02X", byte);
      // One byte is given up, not the whole expected length: in E2 41 42 the E2 becomes \xE2, and
      // the A and B are then read on their own.
      ++i;
      continue;
    }
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (length == 2 && byte == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0) {
      out += Escape("\\u%04X", static_cast<uint8_t>(text[i + 1]));
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace ansireel

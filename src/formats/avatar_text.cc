/*
 * Makes one pass over the bytes, turning Avatar codes into ANSI sequences and copying other bytes
 * through. The current attribute is the one state kept between codes, so that blink can be added
 * to colours set earlier.
 */
#include "formats/avatar_text.h"

#include "formats/attribute_sgr.h"

namespace ansireel {

std::string AvatarToAnsi(std::string_view text) {
  std::string ansi;
  ansi.reserve(text.size());
  uint8_t attribute = 0x03;
  for (size_t at = 0; at < text.size();) {
    const uint8_t c = static_cast<uint8_t>(text[at]);
    if (c == 0x0C) {  // ^L
      attribute = 0x03;
      ansi += AttributeSgr(attribute) + "\x1B[2J";
      ++at;
    } else if (c == 0x19 && at + 2 < text.size()) {  // ^Y ch n
      // A count of 0 appends nothing, yet all three bytes are used up.
      ansi.append(static_cast<uint8_t>(text[at + 2]), text[at + 1]);
      at += 3;
    } else if (c == 0x16 && at + 1 < text.size()) {  // ^V
      const uint8_t command = static_cast<uint8_t>(text[at + 1]);
      // An argument past the end reads as 0. `at` may then step beyond the size, which ends the
      // loop.
      const auto arg = [&](size_t i) { return at + 1 + i < text.size() ? static_cast<uint8_t>(text[at + 1 + i]) : 0; };
      switch (command) {
        case 0x01:
          // The mask drops bit 7, so setting an attribute also ends blink; only ^V ^B turns it on.
          attribute = static_cast<uint8_t>(arg(1) & 0x7F);
          ansi += AttributeSgr(attribute);
          at += 3;
          break;
        case 0x02:
          attribute |= 0x80;
          ansi += AttributeSgr(attribute);
          at += 2;
          break;
        case 0x03:
          ansi += "\x1B[A";
          at += 2;
          break;
        case 0x04:
          ansi += "\x1B[B";
          at += 2;
          break;
        case 0x05:
          ansi += "\x1B[D";
          at += 2;
          break;
        case 0x06:
          ansi += "\x1B[C";
          at += 2;
          break;
        case 0x07:
          ansi += "\x1B[K";
          at += 2;
          break;
        case 0x08:
          ansi += "\x1B[" + std::to_string(arg(1)) + ";" + std::to_string(arg(2)) + "H";
          at += 4;
          break;
        default:  // a command AVT/0 does not have: both bytes dropped
          at += 2;
      }
    } else {
      ansi += static_cast<char>(c);
      ++at;
    }
  }
  return ansi;
}

}  // namespace ansireel

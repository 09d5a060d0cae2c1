/*
 * Builds SAUCE bytes for fixtures by appending fixed-width fields in order, so a field of the
 * wrong width would shift those after it.
 */
#include "support/sauce_fixture.h"

namespace ansireel::testing {

namespace {

// Longer text is cut and shorter text padded, so the result has exactly `size` bytes.
std::string Padded(const std::string& text, size_t size, char pad = ' ') {
  std::string out = text.substr(0, size);
  out.resize(size, pad);
  return out;
}

// Lowest byte first: 0x1234 in two bytes becomes 34 12.
void Little(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string SauceBlock(const SauceFields& f) {
  std::string block;
  if (!f.comments.empty()) {
    block += "COMNT";
    for (const std::string& line : f.comments) block += Padded(line, 64);
  }
  std::string record = "SAUCE" + Padded(f.version, 2) + Padded(f.title, 35) + Padded(f.author, 20) +
                       Padded(f.group, 20) + Padded(f.date, 8);
  Little(record, f.file_size, 4);
  record += static_cast<char>(f.data_type);
  record += static_cast<char>(f.file_type);
  Little(record, f.width, 2);
  Little(record, f.lines, 2);
  Little(record, 0, 4);
  // The count is one byte and may deliberately disagree with the comment lines written above.
  record += static_cast<char>(f.comment_count >= 0 ? f.comment_count : static_cast<int>(f.comments.size()));
  record += static_cast<char>(f.flags);
  record += Padded("IBM VGA", 22, '\0');
  return block + record;
}

}  // namespace ansireel::testing

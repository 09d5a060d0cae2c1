#include "formats/sauce_writer.h"

#include <algorithm>
#include <cstdio>

namespace ansireel {

namespace {

void Padded(std::string& out, std::string_view text, size_t width, char pad) {
  const size_t n = std::min(text.size(), width);
  out.append(text.substr(0, n));
  out.append(width - n, pad);
}

void Little(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string SauceDateOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  const int year = std::clamp(local.tm_year + 1900, 0, 9999);
  const int month = std::clamp(local.tm_mon + 1, 1, 12);
  const int day = std::clamp(local.tm_mday, 1, 31);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

std::string SauceTrailer(const SauceFields& fields, uint32_t file_size, uint16_t lines) {
  const size_t comments = std::min(fields.comments.size(), kSauceMaxComments);
  std::string out;
  if (comments > 0) {
    out += "COMNT";
    for (size_t i = 0; i < comments; ++i) Padded(out, fields.comments[i], kSauceCommentBytes, ' ');
  }
  // clang-format off
  out += "SAUCE00";
  Padded(out, fields.title, kSauceTitleBytes, ' ');    //   7: title
  Padded(out, fields.author, kSauceAuthorBytes, ' ');  //  42: author
  Padded(out, fields.group, kSauceGroupBytes, ' ');    //  62: group
  Padded(out, fields.date, 8, ' ');                    //  82: CCYYMMDD
  Little(out, file_size, 4);                           //  90: bytes before the 0x1A
  out += static_cast<char>(fields.dataType);           //  94: 1, character
  out += static_cast<char>(fields.fileType);           //  95: 1, ANSi
  Little(out, fields.width, 2);                        //  96: width
  Little(out, lines, 2);                               //  98: number of lines
  Little(out, 0, 2);                                   // 100
  Little(out, 0, 2);                                   // 102
  out += static_cast<char>(comments);                  // 104: comment lines
  out += static_cast<char>(fields.flags);              // 105: flags
  Padded(out, fields.font, 22, '\0');                  // 106: font name
  // clang-format on
  return out;
}

}  // namespace ansireel

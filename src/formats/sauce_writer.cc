/*
 * Builds the bytes of a SAUCE block from a record's fields. SauceBlockOf appends the fields in
 * file order, and Padded gives each text exactly its width, so the offsets come out right without
 * being computed. EditorSauceRecord and SauceDateOf supply values a caller can put into the record
 * first.
 */
#include "formats/sauce_writer.h"

#include <algorithm>
#include <cstdio>

namespace ansireel {

namespace {

void Padded(std::string& out, std::string_view text, size_t width, char pad) {
  // Longer text is cut and shorter text filled up; a wrong width here would shift the fields that
  // follow.
  const size_t n = std::min(text.size(), width);
  out.append(text.substr(0, n));
  out.append(width - n, pad);
}

void Little(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

SauceRecord EditorSauceRecord() {
  SauceRecord record;
  record.data_type = static_cast<uint8_t>(SauceDataType::kCharacter);
  record.file_type = 1;  // ANSi
  record.tinfo = {80, 0, 0, 0};
  record.font_name = "IBM VGA";
  return record;
}

std::string SauceDateOf(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give "20240305". The clamps hold
  // the text to eight digits, the width of the date field.
  const int year = std::clamp(local.tm_year + 1900, 0, 9999);
  const int month = std::clamp(local.tm_mon + 1, 1, 12);
  const int day = std::clamp(local.tm_mday, 1, 31);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

std::string SauceBlockOf(const SauceRecord& record) {
  // The count is stored in one byte, so lines after the 255th are left out, and the count written
  // matches the lines written.
  const size_t comments = std::min(record.comments.size(), static_cast<size_t>(kSauceMostComments));
  std::string out;
  if (comments > 0) {
    out += "COMNT";
    for (size_t i = 0; i < comments; ++i) Padded(out, record.comments[i], kSauceCommentLineBytes, ' ');
  }
  // clang-format off
  out += "SAUCE00";                                      //   0: id, version
  Padded(out, record.title, kSauceTitleBytes, ' ');      //   7
  Padded(out, record.author, kSauceAuthorBytes, ' ');    //  42
  Padded(out, record.group, kSauceGroupBytes, ' ');      //  62
  Padded(out, record.date, 8, ' ');                      //  82: CCYYMMDD
  Little(out, record.file_size, 4);                      //  90
  out += static_cast<char>(record.data_type);            //  94
  out += static_cast<char>(record.file_type);            //  95
  for (uint16_t t : record.tinfo) Little(out, t, 2);     //  96: width, lines, 0, 0
  out += static_cast<char>(comments);                    // 104
  out += static_cast<char>(record.flags);                // 105
  Padded(out, record.font_name, 22, '\0');               // 106
  // clang-format on
  return out;
}

}  // namespace ansireel

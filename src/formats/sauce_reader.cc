/*
 * Takes a SAUCE record from the end of a file held whole, with its comment lines, and notes where
 * the two begin. The fields are cut at fixed offsets from the record's first byte, texts through
 * Text and numbers through Little.
 */
#include "formats/sauce_reader.h"

#include "formats/sauce_writer.h"

namespace ansireel {

namespace {

std::string Text(std::string_view field) {
  size_t end = field.size();
  while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
  return std::string(field.substr(0, end));
}

uint32_t Little(std::string_view bytes) {
  uint32_t value = 0;
  // Goes from the last byte to the first, so the bytes 34 12 give 0x1234.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return value;
}

}  // namespace

std::optional<SauceRecord> ReadSauce(std::string_view file) {
  if (file.size() < kSauceRecordBytes) return std::nullopt;
  const std::string_view r = file.substr(file.size() - kSauceRecordBytes);
  if (r.substr(0, 5) != "SAUCE") return std::nullopt;
  SauceRecord out;
  out.title = Text(r.substr(7, kSauceTitleBytes));
  out.author = Text(r.substr(42, kSauceAuthorBytes));
  out.group = Text(r.substr(62, kSauceGroupBytes));
  out.date = Text(r.substr(82, 8));
  out.fileSize = Little(r.substr(90, 4));
  out.dataType = static_cast<uint8_t>(r[94]);
  out.fileType = static_cast<uint8_t>(r[95]);
  out.tinfo1 = static_cast<uint16_t>(Little(r.substr(96, 2)));
  out.tinfo2 = static_cast<uint16_t>(Little(r.substr(98, 2)));
  const size_t comments = static_cast<uint8_t>(r[104]);
  out.flags = static_cast<uint8_t>(r[105]);
  out.fontName = Text(r.substr(106, 22));
  // Without comments this stands: 872 in a 1000-byte file. A comment block moves it further
  // forward below.
  out.start = file.size() - kSauceRecordBytes;
  if (comments > 0) {
    const size_t block = 5 + comments * kSauceCommentBytes;
    // The block must fit in front of the record, or the subtraction on the next line would wrap.
    if (block > out.start) return std::nullopt;
    const size_t at = out.start - block;
    if (file.substr(at, 5) != "COMNT") return std::nullopt;
    for (size_t i = 0; i < comments; ++i) out.comments.push_back(Text(file.substr(at + 5 + i * kSauceCommentBytes, kSauceCommentBytes)));
    out.start = at;
  }
  return out;
}

}  // namespace ansireel

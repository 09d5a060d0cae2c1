/*
 * Finds the SAUCE record in the last 128 bytes of a file and unpacks it, or gives the reason why
 * it can't. ReadSauce slices the fields at the fixed offsets tabled below, trims the texts and
 * puts the little-endian numbers together byte by byte. The comment block is reached backwards
 * from the record, since its length follows from the count stored there. PictureContent builds on
 * this: it reads the record first, drops the block that takes up the end, and then looks for the
 * end-of-file mark.
 */
#include "formats/sauce.h"

namespace ansireel {

namespace {

// clang-format off
struct Field { size_t offset; size_t size; };
constexpr Field kId       = {0, 5};
constexpr Field kVersion  = {5, 2};
constexpr Field kTitle    = {7, 35};
constexpr Field kAuthor   = {42, 20};
constexpr Field kGroup    = {62, 20};
constexpr Field kDate     = {82, 8};
constexpr Field kFileSize = {90, 4};
constexpr size_t kDataTypeAt = 94;
constexpr size_t kFileTypeAt = 95;
constexpr size_t kTinfoAt    = 96;
constexpr size_t kCommentsAt = 104;
constexpr size_t kFlagsAt    = 105;
constexpr Field kFontName = {106, 22};
// clang-format on

std::string_view Slice(std::string_view record, Field field) { return record.substr(field.offset, field.size); }

// Text as written, trailing blanks and NULs cut.
std::string Trimmed(std::string_view text) {
  // Blanks and NULs may be mixed at the end; a field of nothing else comes out empty.
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return std::string(text.substr(0, end));
}

uint8_t Byte(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }
uint16_t Word(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(Byte(bytes, at) | Byte(bytes, at + 1) << 8);
}
uint32_t Dword(std::string_view bytes, size_t at) {
  // The high word is widened before its shift: a 16-bit value would be promoted to a signed int,
  // and 0x8000 would land in its sign bit.
  return static_cast<uint32_t>(Word(bytes, at)) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
}

SauceRead Failed(SauceError error) { return SauceRead{std::nullopt, error}; }

}  // namespace

bool SauceRecord::IceColours() const {
  const auto type = static_cast<SauceDataType>(data_type);
  return (flags & 1) != 0 && (type == SauceDataType::kCharacter || type == SauceDataType::kBinaryText);
}

size_t SauceRecord::BlockBytes() const {
  // Two comment lines make 128 + 5 + 2 * 64 = 261 bytes; without comments the COMNT id is not
  // counted either.
  return kSauceRecordBytes + (comments.empty() ? 0 : kSauceCommentIdBytes + comments.size() * kSauceCommentLineBytes);
}

std::string_view SauceErrorText(SauceError error) {
  switch (error) {
    case SauceError::kNone: return "no error";
    case SauceError::kFileTooShort: return "file shorter than a SAUCE record";
    case SauceError::kNoRecord: return "no SAUCE record";
    case SauceError::kUnknownVersion: return "unknown SAUCE version";
    case SauceError::kCommentsPastFile: return "comment count past the start of the file";
    case SauceError::kCommentsMissing: return "comment count without a comment block";
    case SauceError::kSizePastFile: return "file size past the start of the record";
  }
  return "unknown";
}

SauceRead ReadSauce(std::string_view tail, uint64_t file_bytes) {
  if (file_bytes < kSauceRecordBytes || tail.size() < kSauceRecordBytes) return Failed(SauceError::kFileTooShort);
  const std::string_view record = tail.substr(tail.size() - kSauceRecordBytes);
  if (Slice(record, kId) != "SAUCE") return Failed(SauceError::kNoRecord);
  if (Slice(record, kVersion) != "00") return Failed(SauceError::kUnknownVersion);

  SauceRecord sauce;
  sauce.title = Trimmed(Slice(record, kTitle));
  sauce.author = Trimmed(Slice(record, kAuthor));
  sauce.group = Trimmed(Slice(record, kGroup));
  sauce.date = Trimmed(Slice(record, kDate));
  sauce.file_size = Dword(record, kFileSize.offset);
  sauce.data_type = Byte(record, kDataTypeAt);
  sauce.file_type = Byte(record, kFileTypeAt);
  for (size_t i = 0; i < sauce.tinfo.size(); ++i) sauce.tinfo[i] = Word(record, kTinfoAt + 2 * i);
  sauce.flags = Byte(record, kFlagsAt);
  sauce.font_name = Trimmed(Slice(record, kFontName));

  const size_t comment_lines = Byte(record, kCommentsAt);
  uint64_t block = kSauceRecordBytes;
  if (comment_lines > 0) {
    block += kSauceCommentIdBytes + comment_lines * kSauceCommentLineBytes;
    // Both lengths matter: tail.size() keeps the next line's subtraction from wrapping, file_bytes
    // the one in the size check at the end.
    if (block > file_bytes || block > tail.size()) return Failed(SauceError::kCommentsPastFile);
    const std::string_view comments = tail.substr(tail.size() - block, block - kSauceRecordBytes);
    if (comments.substr(0, kSauceCommentIdBytes) != "COMNT") return Failed(SauceError::kCommentsMissing);
    for (size_t line = 0; line < comment_lines; ++line) {
      sauce.comments.push_back(
          Trimmed(comments.substr(kSauceCommentIdBytes + line * kSauceCommentLineBytes, kSauceCommentLineBytes)));
    }
  }
  // In a 1000-byte file with two comment lines the block is 261 bytes, so a size up to 739 passes.
  // A size of 0, for not given, passes too.
  if (sauce.file_size > file_bytes - block) return Failed(SauceError::kSizePastFile);
  return SauceRead{std::move(sauce), SauceError::kNone};
}

std::string_view PictureContent(std::string_view file) {
  const std::string_view body = BeforeSauce(file, ReadSauce(file).record);
  // Without a mark find gives npos and substr keeps the whole body, which already ends where the
  // block starts.
  return body.substr(0, body.find(kEndOfFileMark));
}

}  // namespace ansireel

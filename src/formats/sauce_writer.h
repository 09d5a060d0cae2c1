// The SAUCE record the ANSI scene reads a file's title, author and group
// from: 0x1A ends the picture, then an optional COMNT block of 64-byte lines,
// then the 128-byte record. This side writes it; the bytes come from the
// fields and a date given by the caller, so they are the same on every run.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace ansireel {

inline constexpr size_t kSauceRecordBytes = 128;
inline constexpr size_t kSauceTitleBytes = 35;
inline constexpr size_t kSauceAuthorBytes = 20;
inline constexpr size_t kSauceGroupBytes = 20;
inline constexpr size_t kSauceCommentBytes = 64;
inline constexpr size_t kSauceMaxComments = 255;
inline constexpr uint8_t kSauceDataTypeCharacter = 1;
inline constexpr uint8_t kSauceFileTypeAnsi = 1;

// The fields of a record. Texts are code page 437 codes; longer ones are cut
// to their field. The defaults are those of the editor's own files; a record
// rewritten for another file keeps what that file's record said.
struct SauceFields {
  std::string title;
  std::string author;
  std::string group;
  std::string date;  // "CCYYMMDD"
  std::vector<std::string> comments;
  uint8_t dataType = kSauceDataTypeCharacter;
  uint8_t fileType = kSauceFileTypeAnsi;
  uint16_t width = 80;
  uint8_t flags = 0;
  std::string font = "IBM VGA";
};

// "CCYYMMDD" of a moment, in local time.
std::string SauceDateOf(std::time_t moment);

// The COMNT block (when there are comments) and the record, for a picture of
// `file_size` bytes before its 0x1A and `lines` rows.
std::string SauceTrailer(const SauceFields& fields, uint32_t file_size, uint16_t lines);

}  // namespace ansireel

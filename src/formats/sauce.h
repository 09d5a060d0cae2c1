// SAUCE, the ANSI scene's metadata record: 128 bytes at the very end of a
// file, after the content and its 0x1A, with an optional comment block
// ("COMNT" and 64-byte lines) just in front of it.
//
//   offset size  field
//        0    5  "SAUCE"
//        5    2  version "00"
//        7   35  title        (code page 437, padded with blanks)
//       42   20  author
//       62   20  group
//       82    8  date, CCYYMMDD
//       90    4  file size    (bytes of content; little-endian, like every number)
//       94    1  data type    (1 = character)
//       95    1  file type    (for character: 0 ASCII, 1 ANSi, 2 ANSiMation, ...)
//       96    8  tinfo 1-4    (for character: width, lines, 0, 0)
//      104    1  comment lines
//      105    1  flags        (bit 0 iCE colours, bits 1-2 letter spacing, bits 3-4 aspect)
//      106   22  font name    (NUL-padded)
//
// The reader is a leaf: it takes bytes and gives a record or the reason
// there is none, and knows nothing of screens or files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ansireel {

inline constexpr size_t kSauceRecordBytes = 128;
inline constexpr size_t kSauceCommentIdBytes = 5;  // "COMNT"
inline constexpr size_t kSauceCommentLineBytes = 64;
inline constexpr int kSauceMostComments = 255;
// The most a file's end can hold of SAUCE: all comment lines and the record.
inline constexpr size_t kSauceLongestBlock =
    kSauceCommentIdBytes + kSauceMostComments * kSauceCommentLineBytes + kSauceRecordBytes;

enum class SauceDataType : uint8_t {
  kNone = 0,
  kCharacter = 1,
  kBitmap = 2,
  kVector = 3,
  kAudio = 4,
  kBinaryText = 5,
  kXBin = 6,
  kArchive = 7,
  kExecutable = 8,
};

enum class SauceLetterSpacing : uint8_t { kLegacy = 0, kEightPixels = 1, kNinePixels = 2, kInvalid = 3 };
enum class SauceAspectRatio : uint8_t { kLegacy = 0, kStretch = 1, kSquare = 2, kInvalid = 3 };

struct SauceRecord {
  // Text fields in code page 437, trailing blanks and NULs cut.
  std::string title;
  std::string author;
  std::string group;
  std::string date;        // CCYYMMDD as written
  uint32_t file_size = 0;  // 0: not given
  uint8_t data_type = 0;   // a SauceDataType, or an unknown one
  uint8_t file_type = 0;
  std::array<uint16_t, 4> tinfo{};
  uint8_t flags = 0;
  std::string font_name;
  std::vector<std::string> comments;  // each line with its trailing blanks cut

  // The blink bit gives a bright background (character and binary text only).
  bool IceColours() const;
  SauceLetterSpacing LetterSpacing() const { return static_cast<SauceLetterSpacing>((flags >> 1) & 3); }
  SauceAspectRatio AspectRatio() const { return static_cast<SauceAspectRatio>((flags >> 3) & 3); }
  // Bytes the record and its comment block take at the end of the file.
  size_t BlockBytes() const;
};

enum class SauceError {
  kNone,
  kFileTooShort,      // fewer than 128 bytes
  kNoRecord,          // no "SAUCE" id where the record would be
  kUnknownVersion,    // not "00"
  kCommentsPastFile,  // more comment lines than the file holds
  kCommentsMissing,   // a comment count, but no "COMNT" where the block would start
  kSizePastFile,      // a file size larger than what comes before the block
};

// "no SAUCE record", "comment count past the start of the file", ...
std::string_view SauceErrorText(SauceError error);

struct SauceRead {
  std::optional<SauceRecord> record;
  SauceError error = SauceError::kNone;  // why there is no record
};

// Reads the record from the last bytes of a file: `tail` is the file's end
// (kSauceLongestBlock bytes are always enough; fewer when the file is
// shorter), `file_bytes` the whole file's length. A damaged record (wrong
// sizes, a comment count past the file) counts as none.
SauceRead ReadSauce(std::string_view tail, uint64_t file_bytes);
// The same for a file held whole.
inline SauceRead ReadSauce(std::string_view file) { return ReadSauce(file, file.size()); }

// DOS's end-of-file mark (Ctrl-Z): a picture's content ends at the first
// one, and a SAUCE block comes after it.
inline constexpr char kEndOfFileMark = 0x1A;

// A file held whole without its SAUCE block (`record`, read from it): all
// of it when there is none.
inline std::string_view BeforeSauce(std::string_view file, const std::optional<SauceRecord>& record) {
  return file.substr(0, record ? file.size() - record->BlockBytes() : file.size());
}

// A picture's content in a file held whole, as a viewer reads it: up to its
// first end-of-file mark, and never into its SAUCE block.
std::string_view PictureContent(std::string_view file);

}  // namespace ansireel

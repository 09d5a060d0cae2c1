// The SAUCE reader on any file end: a record it gives fits the file with
// its comment block, its fields keep to their widths, and reading only the
// file's last kSauceLongestBlock bytes gives the same as reading it whole.
#include "formats/sauce.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"

namespace ansireel {
namespace {

bool Same(const SauceRecord& a, const SauceRecord& b) {
  return a.title == b.title && a.author == b.author && a.group == b.group && a.date == b.date &&
         a.file_size == b.file_size && a.data_type == b.data_type && a.file_type == b.file_type && a.tinfo == b.tinfo &&
         a.flags == b.flags && a.font_name == b.font_name && a.comments == b.comments;
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const SauceRead whole = ReadSauce(file);
  FUZZ_CHECK(whole.record.has_value() == (whole.error == SauceError::kNone));
  FUZZ_CHECK(!SauceErrorText(whole.error).empty());
  if (whole.record) {
    const SauceRecord& r = *whole.record;
    FUZZ_CHECK(r.BlockBytes() <= size);
    FUZZ_CHECK(r.file_size <= size - r.BlockBytes());
    FUZZ_CHECK(r.title.size() <= 35 && r.author.size() <= 20 && r.group.size() <= 20 && r.date.size() <= 8);
    FUZZ_CHECK(r.font_name.size() <= 22);
    FUZZ_CHECK(r.comments.size() <= static_cast<size_t>(kSauceMostComments));
    for (const auto& line : r.comments) FUZZ_CHECK(line.size() <= kSauceCommentLineBytes);
  }
  const size_t tail_bytes = size < kSauceLongestBlock ? size : kSauceLongestBlock;
  const SauceRead tail = ReadSauce(file.substr(size - tail_bytes), size);
  FUZZ_CHECK(tail.error == whole.error);
  FUZZ_CHECK(tail.record.has_value() == whole.record.has_value());
  if (tail.record) FUZZ_CHECK(Same(*tail.record, *whole.record));
  return 0;
}

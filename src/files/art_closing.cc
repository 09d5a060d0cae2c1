#include "files/art_closing.h"

#include "formats/sauce.h"

namespace ansireel {

namespace {

constexpr std::string_view kOpening = "\x1B[2J";
constexpr std::string_view kHead = "\x1B[s\r\x1B[u\x1B[";  // then RR
constexpr std::string_view kTail = ";01H\x1B[37;40;0m\r\n\x1A";
constexpr size_t kClosingBytes = kHead.size() + 2 + kTail.size();
static_assert(kClosingBytes == kClosingBytesBeforeEnd + 1);
// The closing names the highest row lowered by one and never more than 22.
constexpr int kLowestClosingRow = 1;
constexpr int kHighestClosingRow = 22;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ClosingScan ScanClosing(std::string_view file, size_t metadata_start) {
  ClosingScan scan;
  const bool opened = file.substr(0, kOpening.size()) == kOpening;
  if (metadata_start > file.size()) metadata_start = file.size();
  const std::string_view body = file.substr(0, metadata_start);
  if (body.size() >= kOpening.size() + kClosingBytes) {
    const std::string_view closing = body.substr(body.size() - kClosingBytes);
    const std::string_view rr = closing.substr(kHead.size(), 2);
    if (closing.substr(0, kHead.size()) == kHead && closing.substr(kHead.size() + 2) == kTail && IsDigit(rr[0]) &&
        IsDigit(rr[1])) {
      const int row = (rr[0] - '0') * 10 + (rr[1] - '0');
      if (opened && row >= kLowestClosingRow && row <= kHighestClosingRow) {
        scan.verdict = ClosingVerdict::kOwn;
        scan.content_end = body.size() - kClosingBytes;
        scan.closing_end = body.size();
        scan.row = row;
        return scan;
      }
      scan.verdict = ClosingVerdict::kDamaged;
      return scan;
    }
  }
  // A piece of the closing near the end (or before what may be a broken
  // SAUCE record) marks one of ours gone wrong; the opening alone says
  // nothing, many pictures start with ESC "[2J".
  const size_t window = kClosingBytes + kSauceLongestBlock;
  const std::string_view end = file.substr(file.size() > window ? file.size() - window : 0);
  const bool closing_trace =
      end.find("\x1B[37;40;0m") != std::string_view::npos || end.find(kHead.substr(0, 6)) != std::string_view::npos;
  scan.verdict = closing_trace ? ClosingVerdict::kDamaged : ClosingVerdict::kForeign;
  return scan;
}

int HighestRowOfClosing(int row) { return row <= 1 ? 1 : row + 1; }

}  // namespace ansireel

#include "files/art_closing.h"

#include <string>

#include "formats/sauce.h"

namespace ansireel {

namespace {

// The closing around its RR.
const std::string kHead = std::string(kClosingReturn) + std::string(kClosingRowStart);
const std::string kTail = std::string(kClosingRowEnd) + std::string(kClosingColours) + kArtFileEnd;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ClosingScan ScanClosing(std::string_view file, size_t metadata_start) {
  ClosingScan scan;
  const bool opened = file.substr(0, kArtOpening.size()) == kArtOpening;
  if (metadata_start > file.size()) metadata_start = file.size();
  const std::string_view body = file.substr(0, metadata_start);
  if (body.size() >= kArtOpening.size() + kClosingBytes) {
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
      end.find(kClosingColours.substr(0, kClosingColours.size() - 2)) != std::string_view::npos || end.find(kHead.substr(0, 6)) != std::string_view::npos;
  scan.verdict = closing_trace ? ClosingVerdict::kDamaged : ClosingVerdict::kForeign;
  return scan;
}

}  // namespace ansireel

// The art file's two ends, as the art stream writes them and as a recording
// carried on is told by them: the opening ESC "[2J", and the closing the exit
// writes,
//   ESC "[s" CR ESC "[u"  ESC "[" RR ";01H"  ESC "[37;40;0m" CR LF  0x1A
// where RR is the highest row reached, lowered by one above row 2 (so never
// more than 22), in two digits.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/canvas.h"

namespace ansireel {

inline constexpr std::string_view kArtOpening = "\x1B[2J";

// The closing in the pieces the art stream writes it in.
inline constexpr std::string_view kClosingReturn = "\x1B[s\r\x1B[u";  // column 1 of the cursor row
inline constexpr std::string_view kClosingRowStart = "\x1B[";         // then RR
inline constexpr std::string_view kClosingRowEnd = ";01H";
inline constexpr std::string_view kClosingColours = "\x1B[37;40;0m\r\n";
inline constexpr char kArtFileEnd = '\x1A';

inline constexpr size_t kClosingRowDigits = 2;
inline constexpr size_t kClosingBytes = kClosingReturn.size() + kClosingRowStart.size() + kClosingRowDigits +
                                        kClosingRowEnd.size() + kClosingColours.size() + 1;
// The closing's bytes before its 0x1A.
inline constexpr size_t kClosingBytesBeforeEnd = kClosingBytes - 1;
static_assert(kClosingBytesBeforeEnd == 27);

// RR for the highest row the recording reached.
constexpr int ClosingRow(int highest_row) {
  if (highest_row > kLastCanvasRow) highest_row = kLastCanvasRow;
  if (highest_row > 2) --highest_row;
  return highest_row;
}
inline constexpr int kLowestClosingRow = 1;
inline constexpr int kHighestClosingRow = ClosingRow(kLastCanvasRow);  // 22

// Inverse of ClosingRow: the highest row the recording had reached.
constexpr int HighestRowOfClosing(int row) { return row <= 1 ? 1 : row + 1; }

}  // namespace ansireel

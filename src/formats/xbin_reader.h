// XBin, the extended BIN: a header, then the picture's own palette and
// font when its flags say so, then the cells, raw or compressed row by row.
//
//   offset size  field
//        0    5  "XBIN" 0x1A
//        5    2  width in characters (little-endian)
//        7    2  height in rows
//        9    1  font height (1-32)
//       10    1  flags: 1 palette, 2 font, 4 compressed, 8 non-blink, 16 512 characters
//       11   48  palette: 16 x RGB, 6 bits each        (if flagged)
//        …  256 or 512 x font height  font             (if flagged)
//        …       image
//
// Compressed rows are runs: a counter byte whose top two bits are the kind
// (00 n pairs follow; 01 one character, then n attributes; 10 one attribute,
// then n characters; 11 one pair for all n) and whose low six bits are n - 1.
// A run may go on into the next row.
#pragma once

#include <string_view>
#include <variant>

#include "formats/binary_picture.h"

namespace ansireel {

inline constexpr std::string_view kXBinSignature{"XBIN\x1A", 5};
inline constexpr size_t kXBinHeaderBytes = 11;
enum XBinFlag : uint8_t {
  kXBinPalette = 1,
  kXBinFont = 2,
  kXBinCompressed = 4,
  kXBinNonBlink = 8,
  kXBin512Characters = 16,
};

enum class XBinError {
  kNotXBin,          // no signature
  kTruncatedHeader,  // shorter than the header, palette or font it announces
  kBadFontHeight,    // 0 or over 32
  kTooLarge,         // more cells than a reader makes
};
std::string_view XBinErrorText(XBinError error);

// `file` is the file up to its SAUCE block. An image shorter than the
// header says is read as far as it goes, the rest blank.
std::variant<BinaryPicture, XBinError> ReadXBin(std::string_view file);

}  // namespace ansireel

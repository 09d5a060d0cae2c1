// IDF, iCE Draw's format: a 12-byte header (a 4-byte id, then the picture's
// corners x1, y1, x2, y2, little-endian), run-length cells, then an 8 x 16
// font of 256 characters and a 16-colour palette (6-bit RGB) at the end.
// Cells are pairs as BIN's, but the pair 01 00 is a run: a count (u16), then
// the pair repeated that many times. Its colours are iCE colours.
#pragma once

#include <string_view>
#include <variant>

#include "formats/binary_picture.h"

namespace ansireel {

inline constexpr size_t kIdfHeaderBytes = 12;
inline constexpr size_t kIdfFontBytes = 4096;
inline constexpr size_t kIdfPaletteBytes = 48;

enum class IdfError {
  kTruncated,  // shorter than its header, font and palette
  kBadWidth,   // x2 before x1, or wider than 4096
};
std::string_view IdfErrorText(IdfError error);

// `file` is the file up to its SAUCE block.
std::variant<BinaryPicture, IdfError> ReadIdf(std::string_view file);

}  // namespace ansireel

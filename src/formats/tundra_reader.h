// Tundra (TundraDraw's .TND): byte 24 and "TUNDRA24", then a stream of
// commands and characters on a canvas of fixed width that grows downward.
//
//   byte  command                then
//      1  position               row, column (u32 big-endian each, 0-based)
//      2  foreground colour      the character to draw, 0 R G B
//      4  background colour      the character to draw, 0 R G B
//      6  both colours           the character to draw, 0 R G B (fore), 0 R G B (back)
//   else  the character at the cursor, in the colours set last
//
// Every cell keeps its colours exactly; its attribute holds the nearest of
// the sixteen (backgrounds too: the picture has iCE colours).
#pragma once

#include <string_view>
#include <variant>

#include "formats/binary_picture.h"

namespace ansireel {

inline constexpr std::string_view kTundraSignature{"\x18TUNDRA24", 9};

enum class TundraError {
  kNotTundra,  // no signature
};
std::string_view TundraErrorText(TundraError error);

// `file` is the file up to its SAUCE block; `columns` the canvas's width.
std::variant<BinaryPicture, TundraError> ReadTundra(std::string_view file, int columns = kColumns);

}  // namespace ansireel

// ADF, Artworx's format: a version byte, a 64-colour palette (6-bit RGB) of
// which the text mode uses entries 0-5, 20, 7 and 56-63, an 8 x 16 font of
// 256 characters, then BIN data 80 columns wide.
#pragma once

#include <string_view>
#include <variant>

#include "formats/binary_picture.h"

namespace ansireel {

inline constexpr size_t kAdfPaletteBytes = 192;
inline constexpr size_t kAdfFontBytes = 4096;
inline constexpr size_t kAdfHeaderBytes = 1 + kAdfPaletteBytes + kAdfFontBytes;
// The palette entries the sixteen text colours are, in PC order (the
// EGA's colour registers, brown at 20).
inline constexpr int kAdfColourEntries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

enum class AdfError {
  kTruncated,  // shorter than its palette and font
};
std::string_view AdfErrorText(AdfError error);

// `file` is the file up to its SAUCE block.
std::variant<BinaryPicture, AdfError> ReadAdf(std::string_view file);

}  // namespace ansireel

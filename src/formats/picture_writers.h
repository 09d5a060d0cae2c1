// A picture's cells written in the scene's binary forms and as plain text:
// XBin (compressed, with the palette and the font given), BIN (pairs, as
// wide as the picture), and the characters alone, as NAME.TXT has them.
#pragma once

#include <array>
#include <string>

#include "formats/binary_picture.h"

namespace ansireel {

// The XBin file (no SAUCE block); `font` and `palette` are those in use.
std::string WriteXBin(const BinaryPicture& picture, const PictureFont& font, const std::array<Rgb, 16>& palette);
// The image part of an XBin alone, compressed row by row (runs never cross
// a row's end).
std::string CompressXBinRows(const BinaryPicture& picture);

std::string WriteBin(const BinaryPicture& picture);

// Rows of 79 characters and CR LF, as the editor's text companion (a picture
// wider than 80 columns with all of them).
std::string WriteText(const BinaryPicture& picture);

}  // namespace ansireel

// Small pictures in each of the scene's formats, written byte by byte as
// their formats lay them out, for the readers' tests and the comparisons
// with ansilove.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/binary_picture.h"

namespace ansireel::testing {

// Cells of a test picture: every drawable code (none of the controls the
// reference art leaves out) in changing colours, `columns` x `rows`.
BinaryPicture PatternPicture(int columns, int rows, bool blink = false);

std::string Pairs(const BinaryPicture& picture);
std::string U16(int value);
std::string U32BigEndian(uint32_t value);
// 16 colours as 48 bytes of 6-bit RGB.
std::string Dac(const std::array<Rgb, 16>& palette);
// The VGA palette with its colours moved round: colour i is VGA's (i + 5) % 16.
std::array<Rgb, 16> TurnedPalette();
// The glyphs of a font, each code given the glyph of the next code.
PictureFont ShiftedGlyphs(const PictureFont& font);
// Debian's 8 x 16 VGA font as a picture's font.
PictureFont VgaFont();

std::string XBinFile(const BinaryPicture& picture, uint8_t flags, const std::string& palette_and_font,
                     const std::string& image);
std::string AdfFile(const std::array<Rgb, 16>& palette, const PictureFont& font, const BinaryPicture& picture);
// Runs of `run` cells where the pattern repeats a cell, pairs otherwise.
std::string IdfFile(const BinaryPicture& picture, const PictureFont& font, const std::array<Rgb, 16>& palette);
// The picture as Tundra commands: a position at each row's start, both
// colours for each cell (exactly the VGA colours of its attribute; codes 1,
// 2, 4 and 6, which ansilove does not draw there, as #).
std::string TundraFile(const BinaryPicture& picture);
// A SAUCE block of a binary text of `columns`.
std::string BinSauce(int columns, uint32_t content_bytes);

}  // namespace ansireel::testing

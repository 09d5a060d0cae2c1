/*
 * Cuts an ADF file into palette, font and cells at fixed offsets, and returns them as one picture
 * or the error.
 */
#include "formats/adf_reader.h"

namespace ansireel {

std::string_view AdfErrorText(AdfError error) {
  switch (error) {
    case AdfError::kTruncated: return "shorter than its palette and font";
  }
  return "unknown error";
}

std::variant<BinaryPicture, AdfError> ReadAdf(std::string_view file) {
  // This check keeps the palette and font reads below in range; a file of exactly 4289 bytes
  // passes and has no cell data.
  if (file.size() < kAdfHeaderBytes) return AdfError::kTruncated;
  BinaryPicture picture;
  const std::string_view dac = file.substr(1, kAdfPaletteBytes);
  std::array<Rgb, 16> palette{};
  for (int i = 0; i < 16; ++i) {
    // The highest entry, 63, starts at 189, so its blue is byte 191, the last of the 192.
    const size_t at = 3 * static_cast<size_t>(kAdfColourEntries[i]);
    palette[i] = Rgb{DacLevel(static_cast<uint8_t>(dac[at])), DacLevel(static_cast<uint8_t>(dac[at + 1])),
                     DacLevel(static_cast<uint8_t>(dac[at + 2]))};
  }
  picture.palette = palette;
  PictureFont font;
  const std::string_view glyphs = file.substr(1 + kAdfPaletteBytes, kAdfFontBytes);
  font.glyphs.assign(glyphs.begin(), glyphs.end());
  picture.font = std::move(font);
  std::vector<Cell> cells;
  // A cell is two bytes, hence the doubled limit; substr stops at the file's end when there is
  // less.
  AppendPairs(file.substr(kAdfHeaderBytes, 2 * kMostPictureCells), cells);
  SetRows(picture, std::move(cells));
  return picture;
}

}  // namespace ansireel

/*
 * Reads the width from the header, expands the run-length cells, then takes font and palette from
 * fixed places at the end of the file. The row count follows from the cells decoded, not from the
 * header's corners.
 */
#include "formats/idf_reader.h"

namespace ansireel {
namespace {

uint16_t U16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

constexpr int kMostColumns = 4096;

}  // namespace

std::string_view IdfErrorText(IdfError error) {
  switch (error) {
    case IdfError::kTruncated: return "shorter than its header, font and palette";
    case IdfError::kBadWidth: return "corners that give no width";
  }
  return "unknown error";
}

std::variant<BinaryPicture, IdfError> ReadIdf(std::string_view file) {
  // Everything below relies on this: the header reads stay inside the file and the subtraction for
  // `data_end` can't wrap.
  if (file.size() < kIdfHeaderBytes + kIdfFontBytes + kIdfPaletteBytes) return IdfError::kTruncated;
  const int x1 = U16(file, 4);
  const int x2 = U16(file, 8);
  // Both corners are inside the picture, so 0 and 79 give 80 columns, and equal corners give 1.
  if (x2 < x1 || x2 - x1 + 1 > kMostColumns) return IdfError::kBadWidth;
  BinaryPicture picture;
  picture.columns = x2 - x1 + 1;
  picture.ice_colours = true;
  const size_t data_end = file.size() - kIdfFontBytes - kIdfPaletteBytes;
  const std::string_view data = file.substr(kIdfHeaderBytes, data_end - kIdfHeaderBytes);
  std::vector<Cell> cells;
  for (size_t at = 0; at + 1 < data.size() && cells.size() < kMostPictureCells;) {
    const uint8_t character = static_cast<uint8_t>(data[at]);
    const uint8_t attribute = static_cast<uint8_t>(data[at + 1]);
    // A run takes six bytes: 01 00 05 00 41 1F is five cells of 41 1F. With fewer bytes left, 01
    // 00 is kept as an ordinary cell.
    if (character == 1 && attribute == 0 && at + 5 < data.size()) {
      const size_t count = U16(data, at + 2);
      const Cell run{static_cast<uint8_t>(data[at + 4]), static_cast<uint8_t>(data[at + 5])};
      for (size_t i = 0; i < count && cells.size() < kMostPictureCells; ++i) cells.push_back(run);
      at += 6;
    } else {
      cells.push_back(Cell{character, attribute});
      at += 2;
    }
  }
  SetRows(picture, std::move(cells));
  PictureFont font;
  const std::string_view glyphs = file.substr(data_end, kIdfFontBytes);
  font.glyphs.assign(glyphs.begin(), glyphs.end());
  picture.font = std::move(font);
  picture.palette = PaletteFromDac(file.substr(data_end + kIdfFontBytes, kIdfPaletteBytes));
  return picture;
}

}  // namespace ansireel

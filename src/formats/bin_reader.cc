/*
 * Turns a headerless run of character and attribute pairs into a picture, its width coming from
 * the caller and its row count from the number of cells.
 */
#include "formats/bin_reader.h"

namespace ansireel {

std::string_view BinErrorText(BinError error) {
  switch (error) {
    case BinError::kEmpty: return "no character and attribute pair";
  }
  return "unknown error";
}

int BinColumns(const std::optional<SauceRecord>& sauce) {
  // A file type of 80 gives 160 columns; 0 falls through to the default.
  if (sauce && sauce->data_type == static_cast<uint8_t>(SauceDataType::kBinaryText) && sauce->file_type > 0)
    return sauce->file_type * 2;
  return kColumns;
}

std::variant<BinaryPicture, BinError> ReadBin(std::string_view content, int columns) {
  if (content.size() < 2) return BinError::kEmpty;
  BinaryPicture picture;
  picture.columns = columns > 0 ? columns : kColumns;
  std::vector<Cell> cells;
  cells.reserve(std::min(content.size() / 2, kMostPictureCells));
  // Cut at the cell limit before any pair is copied.
  AppendPairs(content.substr(0, 2 * kMostPictureCells), cells);
  SetRows(picture, std::move(cells));
  return picture;
}

}  // namespace ansireel

// BIN, the scene's raw screen dump: character and attribute pairs, row
// after row, no header. 80 columns (160 bytes a row) unless SAUCE says
// otherwise (binary text, data type 5: its file type times 2 columns).
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "formats/binary_picture.h"
#include "formats/sauce.h"

namespace ansireel {

enum class BinError {
  kEmpty,  // not one whole pair
};
std::string_view BinErrorText(BinError error);

// The width a SAUCE record gives a binary text (80 without one).
int BinColumns(const std::optional<SauceRecord>& sauce);

// `content` is the file up to its SAUCE block.
std::variant<BinaryPicture, BinError> ReadBin(std::string_view content, int columns = kColumns);

}  // namespace ansireel

// Crunched screens. Any picture that fits the page, crunched by the screen
// tool's encoder, decodes back to exactly its cells; and any bytes decoded
// as a crunched screen write each cell exactly or leave it alone, whatever
// the page held.
//
// The first byte picks the form of the rest: odd, a picture (column, row,
// then per row a length and pairs of character and attribute); even, a start
// offset and a length (two bytes each) and the crunched bytes.
#include "screens/crunched.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "check.h"
#include "crunch.h"

namespace ansireel {
namespace {

void Picture(const uint8_t* data, size_t size) {
  if (size < 2) return;
  screens_tool::ScreenImage image;
  image.column = 1 + data[0] % kColumns;
  image.row = 1 + data[1] % kRows;
  const int widest = kColumns - image.column + 1;
  size_t i = 2;
  while (i < size && image.row + static_cast<int>(image.rows.size()) <= kRows) {
    const int wanted = data[i++] % (widest + 1);
    const int length = std::min<int>(wanted, static_cast<int>((size - i) / 2));
    std::vector<Cell> row;
    for (int c = 0; c < length; ++c, i += 2) row.push_back(Cell{data[i], data[i + 1]});
    image.rows.push_back(std::move(row));
  }
  const std::vector<uint8_t> crunched = screens_tool::Crunch(image);
  FUZZ_CHECK(screens_tool::CheckCrunched(image, crunched).empty());
}

void Decode(const uint8_t* data, size_t size) {
  if (size < 4) return;
  const int start = (data[0] << 8 | data[1]) - 0x100;  // a little before the page, to well after
  const int length = data[2] << 8 | data[3];
  const std::span<const uint8_t> crunched(data + 4, size - 4);
  TextScreen dots;
  TextScreen hashes;
  for (int i = 0; i < kCellCount; ++i) {
    dots.PutCell(i, '.', 0x07);
    hashes.PutCell(i, '#', 0x70);
  }
  const TextScreen dots_before = dots;
  const TextScreen hashes_before = hashes;
  ShowCrunchedScreen(dots, crunched, start, length);
  ShowCrunchedScreen(hashes, crunched, start, length);
  for (int i = 0; i < kCellCount; ++i) {
    const bool left_alone = dots.GetCell(i) == dots_before.GetCell(i) && hashes.GetCell(i) == hashes_before.GetCell(i);
    FUZZ_CHECK(left_alone || dots.GetCell(i) == hashes.GetCell(i));
  }
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    ansireel::Picture(data + 1, size - 1);
  } else {
    ansireel::Decode(data + 1, size - 1);
  }
  return 0;
}

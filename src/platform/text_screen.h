// The 80 x 25 colour text page of a PC: 2000 cells in row-major order, two
// bytes a cell (character code, then attribute).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ansireel {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellCount = kColumns * kRows;
inline constexpr int kPageBytes = kCellCount * 2;

// Attribute byte, PC colour order: bits 0-2 foreground, bit 3 bright
// foreground, bits 4-6 background, bit 7 blink.
inline constexpr uint8_t kBlinkBit = 0x80;
inline constexpr uint8_t kBrightBit = 0x08;

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// 0-based cell index of 1-based column and row.
constexpr int CellIndexOf(int column, int row) { return (row - 1) * kColumns + (column - 1); }

class TextScreen {
 public:
  using Page = std::array<uint8_t, kPageBytes>;

  TextScreen() { Clear(0x07); }

  // Writes outside 0-1999 are ignored; reads there give a blank cell.
  void PutCell(int index, uint8_t character, uint8_t attribute) {
    if (index < 0 || index >= kCellCount) return;
    page_[2 * index] = character;
    page_[2 * index + 1] = attribute;
  }
  void PutCharacter(int index, uint8_t character) {
    if (index >= 0 && index < kCellCount) page_[2 * index] = character;
  }
  void PutAttribute(int index, uint8_t attribute) {
    if (index >= 0 && index < kCellCount) page_[2 * index + 1] = attribute;
  }
  Cell GetCell(int index) const {
    if (index < 0 || index >= kCellCount) return Cell{' ', 0x07};
    return Cell{page_[2 * index], page_[2 * index + 1]};
  }

  void Clear(uint8_t attribute) {
    for (int i = 0; i < kCellCount; ++i) PutCell(i, ' ', attribute);
  }
  // Rows 2-25 move up one row; row 25 becomes blanks in `attribute`.
  void ScrollUp(uint8_t attribute);
  // Rows `row` to `row` + `count` - 1 go; the rows below move up and blanks
  // in `attribute` fill the bottom.
  void DeleteRows(int row, int count, uint8_t attribute);
  // Blanks from cell `from` to the end of its row.
  void ClearToEndOfRow(int from, uint8_t attribute);

  const Page& page() const { return page_; }
  Page& page() { return page_; }

  // The characters of one row (1-based) as raw codes, for tests and tools.
  std::string RowText(int row) const;

 private:
  Page page_{};
};

}  // namespace ansireel

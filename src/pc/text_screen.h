// The 80 x 25 colour text page of a PC: 2000 cells in row-major order, two
// bytes a cell (character code, then attribute).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// A cell's colours given exactly, beside its attribute: what 256-colour and
// true-colour sequences and pictures with a palette of their own ask for.
// Each is 0xRRGGBB, or kAttributeColour where the attribute's VGA colour
// stands. The attribute still holds the nearest of the sixteen, for the
// 4000-byte page and the editor.
inline constexpr uint32_t kAttributeColour = 0xFFFFFFFF;
struct CellRgb {
  uint32_t foreground = kAttributeColour;
  uint32_t background = kAttributeColour;
  bool exact() const { return foreground != kAttributeColour || background != kAttributeColour; }
  friend bool operator==(const CellRgb&, const CellRgb&) = default;
};

// 0-based cell index of 1-based column and row.
constexpr int CellIndexOf(int column, int row) { return (row - 1) * kColumns + (column - 1); }

class TextScreen {
 public:
  using Page = std::array<uint8_t, kPageBytes>;

  TextScreen() { Clear(0x07); }

  // Writes outside 0-1999 are ignored; reads there give a blank cell.
  // A cell written with an attribute loses any exact colours it had.
  void PutCell(int index, uint8_t character, uint8_t attribute) {
    if (index < 0 || index >= kCellCount) return;
    page_[2 * index] = character;
    page_[2 * index + 1] = attribute;
    if (!exact_.empty()) exact_[index] = CellRgb{};
  }
  void PutCharacter(int index, uint8_t character) {
    if (index >= 0 && index < kCellCount) page_[2 * index] = character;
  }
  void PutAttribute(int index, uint8_t attribute) {
    if (index < 0 || index >= kCellCount) return;
    page_[2 * index + 1] = attribute;
    if (!exact_.empty()) exact_[index] = CellRgb{};
  }
  // Exact colours for a cell already written; the plane of them exists from
  // the first one on, so a page without any costs nothing.
  void PutExact(int index, CellRgb rgb) {
    if (index < 0 || index >= kCellCount) return;
    if (exact_.empty()) {
      if (!rgb.exact()) return;
      exact_.resize(kCellCount);
    }
    exact_[index] = rgb;
  }
  CellRgb GetExact(int index) const {
    if (exact_.empty() || index < 0 || index >= kCellCount) return CellRgb{};
    return exact_[index];
  }
  // Empty, or kCellCount entries.
  const std::vector<CellRgb>& exact() const { return exact_; }
  Cell GetCell(int index) const {
    if (index < 0 || index >= kCellCount) return Cell{' ', 0x07};
    return Cell{page_[2 * index], page_[2 * index + 1]};
  }

  void Clear(uint8_t attribute) {
    exact_.clear();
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
  std::vector<CellRgb> exact_;
};

}  // namespace ansireel

/*
 * Packs a screen image into a stream of colour codes, runs and plain characters, then proves the
 * stream by decoding it. Crunch cuts each row into runs of equal cells and hands them to the
 * Encoder, attribute first and characters second. The Encoder remembers the attribute the decoder
 * will have at that point, so only changes are written.
 */
#include "crunch.h"

#include <algorithm>

#include "screens/crunched.h"

namespace ansireel::screens_tool {

namespace {

// A run's length is stored as n - 1 in one byte, so 256 (stored as 0xFF) is the longest.
constexpr int kLongestRun = 256;

class Encoder {
 public:
  explicit Encoder(std::vector<uint8_t>& out) : out_(out) {}

  // Writes only the parts that differ: from 0x00 to 0x1E gives 0x0E, then 0x11. Blink has one code
  // for both on and off, so it must go out only when the bit changes.
  void Attribute(uint8_t wanted) {
    if ((wanted & 0x0F) != (current_ & 0x0F)) out_.push_back(wanted & 0x0F);
    if ((wanted & 0x70) != (current_ & 0x70)) out_.push_back(static_cast<uint8_t>(0x10 + ((wanted >> 4) & 7)));
    if ((wanted & kBlinkBit) != (current_ & kBlinkBit)) out_.push_back(kCrunchBlink);
    current_ = wanted;
  }

  // `count` copies of one character in the current attribute, in the
  // fewest bytes: blanks from three on as 0x19, others from four on as 0x1A;
  // characters below 0x20 can only be placed by 0x1A.
  void Cells(uint8_t character, int count) {
    // Longer counts are split: 300 blanks become 0x19 0xFF and 0x19 0x2B, that is 256 and 44.
    while (count > 0) {
      const int n = std::min(count, kLongestRun);
      count -= n;
      if (character < 0x20) {
        Run(kCrunchRun, n, character);
      } else if (character == ' ' && n >= 3) {
        out_.push_back(kCrunchBlanks);
        out_.push_back(static_cast<uint8_t>(n - 1));
      } else if (n >= 4) {
        Run(kCrunchRun, n, character);
      } else {
        out_.insert(out_.end(), static_cast<size_t>(n), character);
      }
    }
  }

  void NewLine() { out_.push_back(kCrunchNewLine); }

 private:
  void Run(uint8_t code, int n, uint8_t character) {
    out_.push_back(code);
    out_.push_back(static_cast<uint8_t>(n - 1));
    out_.push_back(character);
  }

  std::vector<uint8_t>& out_;
  uint8_t current_ = 0;  // the decoder starts black on black
};

}  // namespace

std::vector<uint8_t> Crunch(const ScreenImage& image) {
  std::vector<uint8_t> out;
  Encoder encoder(out);
  const int start = CellIndexOf(image.column, image.row);
  int line_start = start;
  int position = start;
  for (size_t r = 0; r < image.rows.size(); ++r) {
    const auto& cells = image.rows[r];
    const int row_start = start + static_cast<int>(r) * kColumns;
    // A row that the output position does not run on into starts after
    // new-line codes; full rows from column 1 need none.
    if (position != row_start && !cells.empty()) {
      // New-line codes count from the last line start, which full rows do not move. After four
      // full rows, a fifth that ran on needs none, but a short fourth row makes the fifth need
      // four codes. Empty rows write nothing; the next row with cells makes up their new lines.
      while (line_start < row_start) {
        encoder.NewLine();
        line_start += kColumns;
      }
      position = line_start;
    }
    for (size_t i = 0; i < cells.size();) {
      size_t j = i + 1;
      while (j < cells.size() && cells[j] == cells[i]) ++j;
      encoder.Attribute(cells[i].attribute);
      encoder.Cells(cells[i].character, static_cast<int>(j - i));
      i = j;
    }
    position += static_cast<int>(cells.size());
  }
  return out;
}

// Two fills are needed because a cell the stream fails to paint, or paints wrongly outside the
// image, could match one fill by chance but not both.
std::string CheckCrunched(const ScreenImage& image, const std::vector<uint8_t>& data) {
  if (data.size() > 0xFFFF) return "more than 65535 bytes";
  for (const Cell fill : {Cell{0x00, 0x00}, Cell{0xFF, 0xFF}}) {
    TextScreen expected;
    TextScreen decoded;
    for (int i = 0; i < kCellCount; ++i) {
      expected.PutCell(i, fill.character, fill.attribute);
      decoded.PutCell(i, fill.character, fill.attribute);
    }
    for (size_t r = 0; r < image.rows.size(); ++r) {
      for (size_t c = 0; c < image.rows[r].size(); ++c) {
        const int index = CellIndexOf(image.column + static_cast<int>(c), image.row + static_cast<int>(r));
        expected.PutCell(index, image.rows[r][c].character, image.rows[r][c].attribute);
      }
    }
    ShowCrunchedScreen(decoded, data, image.StartOffset(), static_cast<int>(data.size()));
    for (int i = 0; i < kCellCount; ++i) {
      if (expected.GetCell(i) != decoded.GetCell(i)) {
        return "cell at column " + std::to_string(i % kColumns + 1) + ", row " + std::to_string(i / kColumns + 1) +
               " decodes wrongly";
      }
    }
  }
  return {};
}

}  // namespace ansireel::screens_tool

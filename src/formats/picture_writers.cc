/*
 * Writes a picture out as XBin, as BIN or as plain text. The XBin writer puts header, palette and
 * font first and then the rows packed by CompressXBinRows, which chooses at each position between
 * a run of equal pairs, a run sharing one half of the pair, and plain pairs. All of them expect
 * `cells` to hold rows times columns entries.
 */
#include "formats/picture_writers.h"

#include <algorithm>

#include "formats/xbin_reader.h"

namespace ansireel {
namespace {

// A run's header byte keeps its length less one in the low six bits, so 64 is the longest it can
// hold.
constexpr int kMostRun = 64;

// Low byte first; only the low 16 bits are written.
void PutU16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// How many cells from `at` (at most kMostRun, never past `end`) share what
// `same` compares.
template <typename Same>
int RunLength(const std::vector<Cell>& cells, size_t at, size_t end, Same same) {
  // The cell at `at` counts itself, so `at` must be before `end`.
  int n = 1;
  while (n < kMostRun && at + n < end && same(cells[at], cells[at + n])) ++n;
  return n;
}

}  // namespace

std::string CompressXBinRows(const BinaryPicture& picture) {
  std::string out;
  const auto both = [](Cell a, Cell b) { return a == b; };
  const auto character = [](Cell a, Cell b) { return a.character == b.character; };
  const auto attribute = [](Cell a, Cell b) { return a.attribute == b.attribute; };
  const size_t width = static_cast<size_t>(picture.columns);
  for (int row = 0; row < picture.rows; ++row) {
    // Runs stop at the row's end, so that each row unpacks by itself.
    const size_t end = (row + 1) * width;
    for (size_t at = row * width; at < end;) {
      const int same_pair = RunLength(picture.cells, at, end, both);
      const int same_attribute = RunLength(picture.cells, at, end, attribute);
      const int same_character = RunLength(picture.cells, at, end, character);
      // Two equal pairs already pay: 3 bytes against 4. Ten of them are C9, character, attribute.
      // Past this test the next cell differs in character or attribute, so at most one of the
      // other two runs is longer than 1.
      if (same_pair >= 2) {
        out += static_cast<char>(0xC0 | (same_pair - 1));
        out += static_cast<char>(picture.cells[at].character);
        out += static_cast<char>(picture.cells[at].attribute);
        at += same_pair;
      } else if (same_attribute >= 3 && same_attribute >= same_character) {
        // From three cells on this is shorter: 5 bytes against 6, where two cells would take 4
        // either way.
        out += static_cast<char>(0x80 | (same_attribute - 1));
        out += static_cast<char>(picture.cells[at].attribute);
        for (int i = 0; i < same_attribute; ++i) out += static_cast<char>(picture.cells[at + i].character);
        at += same_attribute;
      } else if (same_character >= 3) {
        out += static_cast<char>(0x40 | (same_character - 1));
        out += static_cast<char>(picture.cells[at].character);
        for (int i = 0; i < same_character; ++i) out += static_cast<char>(picture.cells[at + i].attribute);
        at += same_character;
      } else {
        // Pairs as they are, up to where a run would pay.
        int n = 1;
        // These limits must match the tests above, so that the plain stretch ends just where the
        // next pass would start a run. The first cell is already known to start none, which is why
        // `n` begins at 1 and the loop always moves on.
        while (n < kMostRun && at + n < end && RunLength(picture.cells, at + n, end, both) < 2 &&
               RunLength(picture.cells, at + n, end, attribute) < 3 &&
               RunLength(picture.cells, at + n, end, character) < 3)
          ++n;
        out += static_cast<char>(n - 1);
        for (int i = 0; i < n; ++i) {
          out += static_cast<char>(picture.cells[at + i].character);
          out += static_cast<char>(picture.cells[at + i].attribute);
        }
        at += n;
      }
    }
  }
  return out;
}

std::string WriteXBin(const BinaryPicture& picture, const PictureFont& font, const std::array<Rgb, 16>& palette) {
  std::string out(kXBinSignature);
  PutU16(out, picture.columns);
  PutU16(out, picture.rows);
  out += static_cast<char>(font.height);
  uint8_t flags = kXBinPalette | kXBinFont | kXBinCompressed;
  if (picture.ice_colours) flags |= kXBinNonBlink;
  if (font.glyph_count == 512) flags |= kXBin512Characters;
  out += static_cast<char>(flags);
  for (const Rgb& colour : palette) {
    // Back to the DAC's 6 bits, the reverse of DacLevel: 42 was read as 0xAA, and 0xAA >> 2 is 42.
    out += static_cast<char>(colour.r >> 2);
    out += static_cast<char>(colour.g >> 2);
    out += static_cast<char>(colour.b >> 2);
  }
  const size_t glyph_bytes = static_cast<size_t>(font.glyph_count == 512 ? 512 : 256) * font.height;
  std::string glyphs(font.glyphs.begin(), font.glyphs.end());
  // The font must have exactly the size that height and flags announce, or the rows after it would
  // be read from the wrong place. A short font is filled with empty dot rows, a long one cut.
  glyphs.resize(glyph_bytes, '\0');
  out += glyphs;
  return out + CompressXBinRows(picture);
}

// The width isn't stored, so a reader needs a SAUCE record for anything but 80 columns.
std::string WriteBin(const BinaryPicture& picture) {
  std::string out;
  out.reserve(picture.cells.size() * 2);
  for (const Cell& cell : picture.cells) {
    out += static_cast<char>(cell.character);
    out += static_cast<char>(cell.attribute);
  }
  return out;
}

std::string WriteText(const BinaryPicture& picture) {
  // An 80-column row is cut to 79, since a full one wraps on an 80-column screen and its CR LF
  // would then add an empty line. Narrower and wider pictures keep every column.
  const int columns = picture.columns <= kColumns ? std::min(picture.columns, kColumns - 1) : picture.columns;
  std::string out;
  for (int row = 0; row < picture.rows; ++row) {
    for (int column = 0; column < columns; ++column) out += static_cast<char>(picture.At(column, row).character);
    out += "\r\n";
  }
  return out;
}

}  // namespace ansireel

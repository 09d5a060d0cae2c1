/*
 * Paints a grid of character cells into PNG rows. GridColours first settles the pixel depth and
 * colour table, which go into the PngFormat; then the colour keys of each cell row are looked up
 * once and shared by all its dot rows. A dot row is either packed straight from glyph bytes or
 * spread to one key a dot and packed at the scale, between PngWriter's Row and Put. The depth ties
 * these steps together: keys are palette indexes at 4 and 8 bits but 0xRRGGBB at 24, so keys and
 * packer must use the same one.
 */
#include "render/picture_png.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "render/png_writer.h"

namespace ansireel {
namespace {

constexpr int kLineGraphicsFirst = 0xC0;
constexpr int kLineGraphicsLast = 0xDF;
constexpr int kMostPaletteColours = 256;

// Each bit of a glyph byte as a nibble of 0xF (set) or 0 (clear), high bit
// first: four packed bytes of 4-bit pixels at once.
constexpr std::array<uint32_t, 256> kNibbleMasks = [] {
  std::array<uint32_t, 256> masks{};
  // For example 0x80 becomes 0xF0000000 and 0xA0 becomes 0xF0F00000.
  for (int b = 0; b < 256; ++b)
    for (int bit = 0; bit < 8; ++bit)
      if (b & (0x80 >> bit)) masks[b] |= 0xFu << (28 - 4 * bit);
  return masks;
}();

uint32_t RgbKey(const Rgb& c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; }
Rgb RgbOf(uint32_t key) {
  return Rgb{static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key)};
}

// The colours of one cell as the picture stores them: palette indexes,
// or 0xRRGGBB in an RGB picture.
struct CellKeys {
  uint32_t foreground = 7;
  uint32_t background = 0;
};

// Chooses the pixel depth once, in the constructor, and then answers each cell's keys in that
// depth. It keeps a reference to the grid, which must outlive it and stay unchanged, as the
// indexes were gathered from its cells.
class GridColours {
 public:
  GridColours(const CellGrid& grid, const PicturePalette& palette, const RasterStyle& style)
      : grid_(grid), palette_(grid.palette.value_or(palette)), style_(style) {
    format_bits_ = 4;
    // With no exact colours the attribute's colour numbers already are the palette indexes, so the
    // table is the palette as it stands and no scan is needed.
    if (grid.rgb.empty()) {
      table_.assign(palette_.begin(), palette_.end());
      return;
    }
    // The colours the picture uses, in the order they come.
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      const auto [fg, bg] = Rgbs(i);
      // Background goes first, so the first cell's background takes index 0: grey on black gives
      // black 0 and grey 1.
      for (uint32_t key : {bg, fg}) {
        if (indexes_.size() > kMostPaletteColours) break;
        // The map's size before the insertion is the next free index and equals the colour's place
        // in table_. A colour seen before inserts nothing, which keeps the two in step.
        if (indexes_.emplace(key, static_cast<uint32_t>(indexes_.size())).second) table_.push_back(RgbOf(key));
      }
      // The scan has to reach 257 colours to tell a full palette from one that is too large; after
      // that the rest of the cells cannot change the outcome.
      if (indexes_.size() > kMostPaletteColours) break;
    }
    if (indexes_.size() > kMostPaletteColours) {
      format_bits_ = 24;
      table_.clear();
      indexes_.clear();
    } else if (indexes_.size() > 16) {
      format_bits_ = 8;
    }
  }

  int bits() const { return format_bits_; }
  const std::vector<Rgb>& table() const { return table_; }

  CellKeys Of(size_t cell) const {
    if (grid_.rgb.empty()) {
      const CellColours colours = ColoursOf(grid_.cells[cell].attribute, style_);
      return {colours.foreground, colours.background};
    }
    const auto [fg, bg] = Rgbs(cell);
    if (format_bits_ == 24) return {fg, bg};
    // The constructor ran the same Rgbs over every cell, so at() finds both colours as long as the
    // cell is one of the grid's.
    return {indexes_.at(fg), indexes_.at(bg)};
  }

 private:
  // A cell's colours as 0xRRGGBB: its exact ones where it has them, else
  // its attribute's; a hidden blink shows the background over all.
  std::pair<uint32_t, uint32_t> Rgbs(size_t cell) const {
    const uint8_t attribute = grid_.cells[cell].attribute;
    const CellColours colours = ColoursOf(attribute, style_);
    const CellRgb exact = cell < grid_.rgb.size() ? grid_.rgb[cell] : CellRgb{};
    const uint32_t bg = exact.background != kAttributeColour ? exact.background & 0xFFFFFF
                                                             : RgbKey(palette_[colours.background]);
    uint32_t fg = exact.foreground != kAttributeColour ? exact.foreground & 0xFFFFFF
                                                       : RgbKey(palette_[colours.foreground]);
    // Matching attribute colours do not hide the character when the cell has an exact foreground,
    // so the foreground key itself is overwritten.
    if (colours.foreground == colours.background && (attribute & kBlinkBit) && !style_.ice_colours &&
        !style_.blink_visible)
      fg = bg;
    return {fg, bg};
  }

  const CellGrid& grid_;
  PicturePalette palette_;
  RasterStyle style_;
  int format_bits_ = 4;
  std::vector<Rgb> table_;
  std::unordered_map<uint32_t, uint32_t> indexes_;
};

// A glyph's dot row as bits, the leftmost dot the highest bit.
uint64_t GlyphRow(const PsfFont& font, int code, int y) {
  // A code the font lacks is drawn blank instead of reading past the glyph data.
  if (code >= font.glyph_count) return 0;
  const uint8_t* row = &font.glyphs[(static_cast<size_t>(code) * font.height + y) * font.bytes_per_row];
  uint64_t bits = 0;
  for (int b = 0; b < font.bytes_per_row; ++b) bits |= static_cast<uint64_t>(row[b]) << (56 - 8 * b);
  // Clears the padding bits after the last dot: a 9-dot row is stored in two bytes and only the
  // top 9 bits stay. The shifts need a width of 1 to 64.
  return bits & (~0ULL << (64 - font.width));
}

// One dot row at scale 1, a key a dot; the ninth dot of a 9-dot cell
// repeats the eighth for the line-graphics codes.
void DotRow(const CellGrid& grid, const PsfFont& font, int cell_width, const std::vector<CellKeys>& keys, int row,
            int y, uint32_t* out) {
  for (int column = 0; column < grid.columns; ++column) {
    const int code = GlyphOf(grid.At(column, row), font);
    const uint64_t bits = GlyphRow(font, code, y);
    const CellKeys k = keys[column];
    for (int x = 0; x < font.width; ++x) *out++ = (bits >> (63 - x)) & 1 ? k.foreground : k.background;
    // A cell wider than the glyph gets exactly one more dot, so cell_width may exceed font.width
    // by no more than 1; otherwise the row would come out short.
    if (cell_width > font.width) {
      // Only the low byte decides, so glyph 0x1C4 of a 512-glyph font counts as 0xC4 and repeats
      // its last dot.
      const int character = code & 0xFF;
      const bool carry =
          character >= kLineGraphicsFirst && character <= kLineGraphicsLast && ((bits >> (64 - font.width)) & 1);
      *out++ = carry ? k.foreground : k.background;
    }
  }
}

// The dots of a row packed at a scale; a function per scale keeps the
// division out of the loop.
template <int kScale>
void PackNibbles(const uint32_t* dots, int count, uint8_t* out) {
  // Pixels fill the high nibble first. At scale 3 the dots 1, 2 become the bytes 0x11, 0x12, 0x22.
  int nibble = 0;
  uint8_t byte = 0;
  for (int x = 0; x < count; ++x)
    for (int s = 0; s < kScale; ++s) {
      byte = static_cast<uint8_t>(byte << 4 | (dots[x] & 0xF));
      if (++nibble == 2) {
        *out++ = byte;
        nibble = 0;
      }
    }
  // An odd number of pixels leaves half a byte; the shift puts it in the high nibble and zeros the
  // low one, as PngWriter::Row demands.
  if (nibble) *out = static_cast<uint8_t>(byte << 4);
}
template <int kScale>
void PackBytes(const uint32_t* dots, int count, uint8_t* out) {
  for (int x = 0; x < count; ++x)
    for (int s = 0; s < kScale; ++s) *out++ = static_cast<uint8_t>(dots[x]);
}
template <int kScale>
void PackRgb(const uint32_t* dots, int count, uint8_t* out) {
  for (int x = 0; x < count; ++x)
    for (int s = 0; s < kScale; ++s) {
      *out++ = static_cast<uint8_t>(dots[x] >> 16);
      *out++ = static_cast<uint8_t>(dots[x] >> 8);
      *out++ = static_cast<uint8_t>(dots[x]);
    }
}
template <int kScale>
void Pack(int bits, const uint32_t* dots, int count, uint8_t* out) {
  if (bits == 4) PackNibbles<kScale>(dots, count, out);
  else if (bits == 8) PackBytes<kScale>(dots, count, out);
  else PackRgb<kScale>(dots, count, out);
}
void PackScaled(int scale, int bits, const uint32_t* dots, int count, uint8_t* out) {
  switch (scale) {
    case 1: Pack<1>(bits, dots, count, out); break;
    case 2: Pack<2>(bits, dots, count, out); break;
    case 3: Pack<3>(bits, dots, count, out); break;
    // WriteGridPng clamps the scale to 1-4, so this case stands for 4.
    default: Pack<4>(bits, dots, count, out); break;
  }
}

// The common case, 8-dot cells at 4 bits and scale 1: a glyph byte
// becomes four packed bytes in one step.
void NibbleRow8(const CellGrid& grid, const PsfFont& font, const std::vector<CellKeys>& keys, int row, int y,
                uint8_t* out) {
  const Cell* cells = &grid.cells[static_cast<size_t>(row) * grid.columns];
  // Starting at y means that a step of one glyph height lands on the same dot row of the next
  // glyph. This relies on one byte a row.
  const uint8_t* glyphs = font.glyphs.data() + y;
  const size_t glyph_bytes = static_cast<size_t>(font.height);
  for (int column = 0; column < grid.columns; ++column) {
    const int code = GlyphOf(cells[column], font);
    const uint32_t mask = kNibbleMasks[code < font.glyph_count ? glyphs[code * glyph_bytes] : 0];
    // The multiplication copies a 4-bit index into all eight nibbles: 7 becomes 0x77777777. An
    // index above 15 would spill into its neighbours.
    const uint32_t fg = keys[column].foreground * 0x11111111u, bg = keys[column].background * 0x11111111u;
    // Glyph byte 0xA0 with foreground 7 and background 1 gives 0x71711111.
    const uint32_t dots = (fg & mask) | (bg & ~mask);
    // Shifting the bytes out, high one first, puts the leftmost dot first whatever the machine's
    // byte order.
    out[0] = static_cast<uint8_t>(dots >> 24);
    out[1] = static_cast<uint8_t>(dots >> 16);
    out[2] = static_cast<uint8_t>(dots >> 8);
    out[3] = static_cast<uint8_t>(dots);
    out += 4;
  }
}

}  // namespace

int PngCellRowsKept(int cell_height, int scale) {
  // Cells 16 dots high at scale 2 leave 1000000 / 32 = 31250 rows. The inner limits keep the
  // divisor above zero.
  return kMostPngRows / std::max(1, cell_height * std::max(1, scale));
}

void WriteGridPng(const CellGrid& grid, const PsfFont& given_font, const RasterStyle& style,
                  const PicturePalette& palette, int scale, const ByteSink& sink) {
  const PsfFont& font = grid.font ? *grid.font : given_font;
  scale = std::clamp(scale, 1, 4);
  const int cell_width = CellWidth(font, style);
  const int rows = std::min(grid.rows, PngCellRowsKept(font.height, scale));
  const GridColours colours(grid, palette, style);
  PngFormat format;
  format.width = grid.columns * cell_width * scale;
  // A grid without rows still gets one blank cell row, because PngWriter refuses a height of 0.
  format.height = std::max(rows, 1) * font.height * scale;
  format.bits_per_pixel = colours.bits();
  format.palette = colours.table();
  // A table made from exact colours can hold fewer than sixteen entries; it is filled up to the
  // full 4-bit palette.
  if (format.bits_per_pixel == 4) format.palette.resize(16);
  if (scale > 1) format.deflate_level = 7;
  PngWriter png(sink, format);
  const size_t row_bytes = format.RowBytes();
  // These are the conditions NibbleRow8 is built on; a change to its packing must be matched here.
  const bool fast = format.bits_per_pixel == 4 && cell_width == 8 && font.bytes_per_row == 1 && scale == 1;
  std::vector<CellKeys> keys(grid.columns);
  std::vector<uint32_t> dots(static_cast<size_t>(grid.columns) * cell_width);
  for (int row = 0; row < std::max(rows, 1); ++row) {
    for (int column = 0; column < grid.columns; ++column)
      keys[column] = row < grid.rows ? colours.Of(static_cast<size_t>(row) * grid.columns + column) : CellKeys{0, 0};
    for (int y = 0; y < font.height; ++y) {
      uint8_t* first = png.Row();
      // Reached only when the grid has no rows, where there are no cells to read.
      if (row >= grid.rows) {
        std::memset(first, 0, row_bytes);
      } else if (fast) {
        NibbleRow8(grid, font, keys, row, y, first);
      } else {
        DotRow(grid, font, cell_width, keys, row, y, dots.data());
        PackScaled(scale, format.bits_per_pixel, dots.data(), static_cast<int>(dots.size()), first);
      }
      png.Put();
      // Vertical scaling: each repeat is a PNG row of its own and needs its own Row and Put.
      for (int s = 1; s < scale; ++s) {
        uint8_t* again = png.Row();
        std::memmove(again, first, row_bytes);
        png.Put();
      }
    }
  }
  png.Finish();
}

}  // namespace ansireel

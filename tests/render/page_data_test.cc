// The page's records read back as its script reads them: pages built by
// hand, with scrolls, clears and exact colours, come back cell for cell.
#include "render/page_data.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace ansireel {
namespace {

// Reading stops at the first '=' or at a character outside the alphabet; bits left over that don't
// fill a byte are dropped.
std::string FromBase64(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = std::strchr(digits, c);
    if (c == '=' || !at) break;
    bits = bits << 6 | static_cast<uint32_t>(at - digits);
    // A byte goes out as soon as eight bits are waiting. For "TW" the digits 19 and 22 make 1238
    // in 12 bits; shifted right by 4 that is 77, 'M', and 4 bits stay for the next digit.
    if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8));
  }
  return out;
}

std::string Inflated(const std::string& zlib) {
  std::string out(1 << 24, '\0');
  // In and out: uncompress takes the room in the buffer from it and leaves the true length there.
  // Data that inflates to more than 16 MiB fails the check.
  uLongf size = out.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(zlib.data()),
                       zlib.size()),
            Z_OK);
  out.resize(size);
  return out;
}

struct Shown {
  TextScreen::Page page = TextScreen().page();
  std::vector<CellRgb> exact = std::vector<CellRgb>(kCellCount);
  // Counted so that the test can tell how a page was recorded, not only that it came out right.
  int scrolls = 0, fills = 0, records = 0;
};

// The records applied in order, as page_player.js applies them.
Shown Replay(const std::string& raw) {
  Shown s;
  size_t p = 0;
  const auto byte = [&] { return static_cast<uint8_t>(raw[p++]); };
  // Seven bits a byte, the lowest first, with the high bit set on all but the last: AC 02 is 0x2C
  // + (2 << 7) = 300.
  const auto varint = [&] {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = byte();
      value |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) return value;
    }
  };
  const auto rgb = [&] {
    const uint32_t r = byte(), g = byte(), b = byte();
    return r << 16 | g << 8 | b;
  };
  while (p < raw.size()) {
    // The step in bytes from the record before. The cells don't depend on it, so it is read only
    // to get past it.
    varint();
    const uint64_t head = varint();
    // The low four bits are flags, the rest the number of cells that follow: 0x25 is flags 5 and 2
    // cells.
    const int flags = static_cast<int>(head & 15);
    ++s.records;
    // A tune has a duration, a count of notes and two numbers a note. It changes no cells, so the
    // rest of the loop is skipped.
    if (flags & kPageTune) {
      varint();
      for (uint64_t n = varint(); n > 0; --n) varint(), varint();
      continue;
    }
    if (flags & kPageFill) {
      ++s.fills;
      const uint8_t character = byte(), attribute = byte();
      for (int i = 0; i < kCellCount; ++i) s.page[2 * i] = character, s.page[2 * i + 1] = attribute, s.exact[i] = {};
    }
    // The scroll comes after the fill and before the single cells, whose indexes are those of the
    // page already moved. The page has two bytes a cell and the exact colours one entry, hence the
    // different offsets.
    if (flags & kPageScroll) {
      ++s.scrolls;
      std::copy(s.page.begin() + 2 * kColumns, s.page.end(), s.page.begin());
      std::copy(s.exact.begin() + kColumns, s.exact.end(), s.exact.begin());
      for (int i = kCellCount - kColumns; i < kCellCount; ++i) s.page[2 * i] = ' ', s.page[2 * i + 1] = 7, s.exact[i] = {};
    }
    for (uint64_t n = head >> 4; n > 0; --n) {
      const int i = byte() | byte() << 8;
      s.page[2 * i] = byte();
      s.page[2 * i + 1] = byte();
      s.exact[i] = {};
      if (flags & kPageExact) {
        // Bit 0 announces a foreground, bit 1 a background; a side not announced has no bytes and
        // keeps the default set just above.
        const uint8_t which = byte();
        if (which & 1) s.exact[i].foreground = rgb();
        if (which & 2) s.exact[i].background = rgb();
      }
    }
  }
  return s;
}

TEST(PageData, RecordsGiveBackEveryPage) {
  std::string text;
  PageData data(StringSink(text));
  TextScreen screen;
  std::vector<TextScreen> pages;
  // Each row has its own letter, 'b' to 'z', so a page moved up by one row differs from the old
  // one in every row.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; column += 7) screen.PutCell(CellIndexOf(column, row), 'a' + row, 0x10 + row % 8);
  pages.push_back(screen);
  screen.ScrollUp(0x07);  // one scroll step
  screen.PutCell(CellIndexOf(1, 25), 'n', 0x0E);
  pages.push_back(screen);
  screen.PutExact(CellIndexOf(3, 3), CellRgb{0xFF8000, kAttributeColour});  // exact colours
  screen.PutExact(CellIndexOf(4, 3), CellRgb{kAttributeColour, 0x102030});
  pages.push_back(screen);
  screen.ScrollUp(0x07);  // the exact colours move with their cells
  pages.push_back(screen);
  screen.Clear(0x1F);  // a clear
  screen.PutCell(CellIndexOf(40, 12), 'X', 0x1F);
  pages.push_back(screen);
  uint64_t byte = 0;
  for (const TextScreen& page : pages) {
    data.Page(byte += 3, page.page(), page.exact());
    data.Tune(byte, 250, {{0, 440}, {125, 0}});
  }
  data.Page(byte + 1, screen.page(), screen.exact());  // nothing new
  data.Finish();
  const Shown shown = Replay(Inflated(FromBase64(text)));
  // Five pages and five tunes; the sixth page, equal to the fifth, adds no record.
  EXPECT_EQ(shown.records, 10);
  EXPECT_EQ(shown.scrolls, 2);
  EXPECT_EQ(shown.fills, 1);
  EXPECT_EQ(shown.page, screen.page());
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(shown.exact[i], screen.GetExact(i)) << i;
  // Part way: the exact colours moved up a row with the scroll.
  std::string part_text;
  PageData part(StringSink(part_text));
  // Stops before the cleared page, which would wipe the exact colours checked below: set in row 3,
  // they are in row 2 after the scroll.
  for (size_t i = 0; i < 4; ++i) part.Page(i, pages[i].page(), pages[i].exact());
  part.Finish();
  const Shown at_four = Replay(Inflated(FromBase64(part_text)));
  EXPECT_EQ(at_four.page, pages[3].page());
  EXPECT_EQ(at_four.exact[CellIndexOf(3, 2)].foreground, 0xFF8000u);
  EXPECT_EQ(at_four.exact[CellIndexOf(4, 2)].background, 0x102030u);
}

}  // namespace
}  // namespace ansireel

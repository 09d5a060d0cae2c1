/*
 * Turns the successive pages and tunes of a replay into compact binary records, deflated and then
 * written as base64 text to a sink. Each page is stored as its difference from the last one
 * recorded, so calls must come in byte order and the state kept here must match what the records
 * add up to. Records gather in a buffer, pass to the compressor when it is large enough, and reach
 * the sink through the base64 stage. Finish comes last and drains the stages in that order.
 */
#include "render/page_data.h"

#include <algorithm>
#include <cstring>

namespace ansireel {
namespace {

// Bytes of records gathered before they go to the compressor.
constexpr size_t kRecordBytes = 64 * 1024;
// Bands for the page's deflate: small enough that a page is written as it
// is made, large enough to lose nothing in size.
constexpr size_t kPageBandBytes = 1u << 20;

// Seven bits a byte, lowest group first, the high bit set on every byte but the last: 300 becomes
// AC 02, and 0 takes one byte.
void Varint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

// An empty vector means that no cell has exact colours.
CellRgb ExactAt(const std::vector<CellRgb>& exact, int i) { return exact.empty() ? CellRgb{} : exact[i]; }

}  // namespace

void Base64Stream::Append(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  carry_.append(bytes);
  // Padding may stand only at the end of base64, so just whole groups of three are encoded: of 5
  // bytes, 3 go out and 2 wait for the next call.
  const size_t whole = carry_.size() / 3 * 3;
  out_.clear();
  out_.reserve(whole / 3 * 4);
  for (size_t i = 0; i < whole; i += 3) {
    const uint32_t v = static_cast<uint8_t>(carry_[i]) << 16 | static_cast<uint8_t>(carry_[i + 1]) << 8 |
                       static_cast<uint8_t>(carry_[i + 2]);
    out_ += kDigits[v >> 18 & 63];
    out_ += kDigits[v >> 12 & 63];
    out_ += kDigits[v >> 6 & 63];
    out_ += kDigits[v & 63];
  }
  carry_.erase(0, whole);
  if (!out_.empty()) sink_(out_);
}

void Base64Stream::Finish() {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // At most two bytes are left here: one gives two digits and "==", two give three digits and "=".
  if (carry_.empty()) return;
  uint32_t v = static_cast<uint8_t>(carry_[0]) << 16;
  if (carry_.size() > 1) v |= static_cast<uint8_t>(carry_[1]) << 8;
  std::string tail;
  tail += kDigits[v >> 18 & 63];
  tail += kDigits[v >> 12 & 63];
  tail += carry_.size() > 1 ? kDigits[v >> 6 & 63] : '=';
  tail += '=';
  carry_.clear();
  sink_(tail);
}

// The compressor's callback holds this object's address, so the object must stay where it was
// built.
PageData::PageData(ByteSink sink)
    : base64_(std::move(sink)),
      zlib_([this](std::string_view bytes) { base64_.Append(bytes); }, 6, kPageBandBytes) {
  shown_.page = TextScreen().page();
  shown_.exact.fill(CellRgb{});
}

// The byte goes in as the distance from the previous record, 0 for a second record at the same
// byte; a smaller byte would wrap round. Flags take the low four bits and must fit there: 3 cells
// with flags 1 give 49.
void PageData::Record(uint64_t byte, int flags, size_t count) {
  Varint(record_, byte - previous_byte_);
  previous_byte_ = byte;
  Varint(record_, static_cast<uint64_t>(count) << 4 | flags);
}

void PageData::Diff(const Model& base, bool base_exact, const TextScreen::Page& page,
                    const std::vector<CellRgb>& exact, std::vector<uint16_t>& out) const {
  out.clear();
  // Exact colours are compared if either side has them, so a cell that loses its exact colour
  // counts as changed too.
  const bool colours = base_exact || !exact.empty();
  for (int i = 0; i < kCellCount; ++i)
    if (base.page[2 * i] != page[2 * i] || base.page[2 * i + 1] != page[2 * i + 1] ||
        (colours && base.exact[i] != ExactAt(exact, i)))
      out.push_back(static_cast<uint16_t>(i));
}

void PageData::Page(uint64_t byte, const TextScreen::Page& page, const std::vector<CellRgb>& exact) {
  // Most bytes change nothing: one comparison of the page says so.
  const bool same_exact = exact.empty() ? !shown_has_exact_
                                        : std::equal(exact.begin(), exact.end(), shown_.exact.begin());
  if (same_exact && page == shown_.page) return;
  Diff(shown_, shown_has_exact_, page, exact, cells_);
  int flags = 0;
  // The other two starting points each cost a pass over the whole page, so they are tried only
  // when more than a row's worth of cells changed.
  if (cells_.size() > static_cast<size_t>(kColumns)) {
    // The page scrolled up a row, with a blank row come in ...
    std::memcpy(candidate_.page.data(), shown_.page.data() + 2 * kColumns, 2 * (kCellCount - kColumns));
    std::copy(shown_.exact.begin() + kColumns, shown_.exact.end(), candidate_.exact.begin());
    for (int i = kCellCount - kColumns; i < kCellCount; ++i) {
      candidate_.page[2 * i] = ' ';
      candidate_.page[2 * i + 1] = 0x07;
      candidate_.exact[i] = CellRgb{};
    }
    Diff(candidate_, shown_has_exact_, page, exact, other_);
    // On a tie the earlier choice stays. A scroll that explains the whole change leaves a record
    // with no cells.
    if (other_.size() < cells_.size()) {
      cells_.swap(other_);
      flags = kPageScroll;
    }
    // ... or was filled with one cell (the last, which a clear leaves as
    // it made it).
    for (int i = 0; i < kCellCount; ++i) {
      candidate_.page[2 * i] = page[2 * kCellCount - 2];
      candidate_.page[2 * i + 1] = page[2 * kCellCount - 1];
    }
    candidate_.exact.fill(CellRgb{});
    Diff(candidate_, false, page, exact, other_);
    if (other_.size() < cells_.size()) {
      cells_.swap(other_);
      flags = kPageFill;
    }
  }
  bool any_exact = false;
  // Only the listed cells count, so exact colours elsewhere on the page don't make this record
  // longer.
  for (uint16_t i : cells_) any_exact = any_exact || ExactAt(exact, i).exact();
  if (any_exact) flags |= kPageExact;
  Record(byte, flags, cells_.size());
  if (flags & kPageFill) {
    // The fill cell comes before the list, which holds only the cells that differ from it.
    record_ += static_cast<char>(page[2 * kCellCount - 2]);
    record_ += static_cast<char>(page[2 * kCellCount - 1]);
  }
  for (uint16_t i : cells_) {
    // The cell's index, low byte first: 300 is 2C 01.
    record_ += static_cast<char>(i & 0xFF);
    record_ += static_cast<char>(i >> 8);
    record_ += static_cast<char>(page[2 * i]);
    record_ += static_cast<char>(page[2 * i + 1]);
    if (any_exact) {
      const CellRgb rgb = ExactAt(exact, i);
      const bool fg = rgb.foreground != kAttributeColour, bg = rgb.background != kAttributeColour;
      // Bit 0 announces a foreground and bit 1 a background; three bytes, red first, follow for
      // each one set.
      record_ += static_cast<char>((fg ? 1 : 0) | (bg ? 2 : 0));
      for (const auto& [has, colour] : {std::pair{fg, rgb.foreground}, std::pair{bg, rgb.background}})
        if (has) {
          record_ += static_cast<char>(colour >> 16);
          record_ += static_cast<char>(colour >> 8);
          record_ += static_cast<char>(colour);
        }
    }
  }
  shown_.page = page;
  // Skipped when neither page has exact colours, as the stored ones are then all defaults already.
  // The flag is worked out afresh, so it drops once the last exact colour has gone.
  if (!exact.empty() || shown_has_exact_) {
    shown_has_exact_ = false;
    for (int i = 0; i < kCellCount; ++i) {
      shown_.exact[i] = ExactAt(exact, i);
      shown_has_exact_ = shown_has_exact_ || shown_.exact[i].exact();
    }
  }
  if (record_.size() >= kRecordBytes) Flush();
}

void PageData::Tune(uint64_t byte, long long duration_ms, const std::vector<TuneTone>& tones) {
  Record(byte, kPageTune, 0);
  // Negative values are raised to 0, since the cast to unsigned would make them huge.
  Varint(record_, static_cast<uint64_t>(std::max(duration_ms, 0LL)));
  Varint(record_, tones.size());
  for (const TuneTone& tone : tones) {
    Varint(record_, static_cast<uint64_t>(std::max(tone.offset_ms, 0LL)));
    Varint(record_, static_cast<uint64_t>(std::max(tone.frequency_hz, 0)));
  }
  if (record_.size() >= kRecordBytes) Flush();
}

void PageData::Flush() {
  zlib_.Append(record_);
  record_.clear();
}

void PageData::Finish() {
  Flush();
  zlib_.Finish();
  base64_.Finish();
}

}  // namespace ansireel

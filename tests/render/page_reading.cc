/*
 * Turns the HTML of a recording's page back into pages of cells. ReadPage cuts the base64 text out
 * of the HTML, decodes and inflates it, then runs through the records with one working page,
 * keeping a full copy after each record of cells. ScreenAfter takes that result and picks the
 * state at a given byte. Input that is cut short or doesn't fit gives nullopt, not a partial
 * result.
 */
#include "render/page_reading.h"

#include <algorithm>
#include <cstring>

#include "support/inflated.h"

namespace ansireel::testing {
namespace {

std::string FromBase64(std::string_view text) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const char* at = std::strchr(kDigits, c);
    // strchr also finds the terminator of the digits, so a NUL has to be ruled out or it would
    // count as digit 64.
    if (c == '=' || c == '\0' || !at) break;
    bits = bits << 6 | static_cast<uint32_t>(at - kDigits);
    if ((count += 6) >= 8) out += static_cast<char>(bits >> (count -= 8));
  }
  return out;
}

}  // namespace

std::optional<PageRead> ReadPage(const std::string& html) {
  const std::string data_key = "\"data\":\"", total_key = "\"totalBytes\":";
  const size_t data = html.find(data_key);
  if (data == std::string::npos) return std::nullopt;
  const size_t data_end = html.find('"', data + data_key.size());
  // The total is looked for after the data. If the closing quote was not found, this search starts
  // at npos and fails too, so one check below covers both.
  const size_t total = html.find(total_key, data_end);
  if (data_end == std::string::npos || total == std::string::npos) return std::nullopt;
  const std::optional<std::string> raw =
      Inflated(FromBase64(std::string_view(html).substr(data + data_key.size(), data_end - data - data_key.size())));
  if (!raw) return std::nullopt;
  PageRead read;
  read.total_bytes = std::stoull(html.substr(total + total_key.size()));
  TextScreen::Page page = TextScreen().page();
  std::vector<CellRgb> exact(kCellCount);
  size_t p = 0;
  // Set by a read past the end, which then gives 0. As 0 also ends a varint, the loops come to a
  // stop and the result is refused at the end.
  bool broken = false;
  const auto byte = [&]() -> uint8_t {
    if (p >= raw->size()) {
      broken = true;
      return 0;
    }
    return static_cast<uint8_t>((*raw)[p++]);
  };
  const auto varint = [&] {
    uint64_t value = 0;
    // The bound stops a run of bytes with the high bit set after ten of them, before the shift
    // reaches 64.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = byte();
      value |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) break;
    }
    return value;
  };
  const auto rgb = [&] {
    const uint32_t r = byte(), g = byte(), b = byte();
    return r << 16 | g << 8 | b;
  };
  uint64_t at = 0;
  while (p < raw->size() && !broken) {
    // Records hold steps, not positions: steps of 3, 0 and 3 are bytes 3, 3 and 6.
    at += varint();
    const uint64_t head = varint();
    const int flags = static_cast<int>(head & 15);
    if (flags & 8) {
      const long long duration = static_cast<long long>(varint());
      for (uint64_t n = varint(); n > 0 && !broken; --n) varint(), varint();
      read.tunes.push_back(PageRead::Tune{at, duration});
      continue;
    }
    // Fill, scroll and cells can share one record and must be applied in this order, each on the
    // result of the one before.
    if (flags & 2) {
      const uint8_t character = byte(), attribute = byte();
      for (int i = 0; i < kCellCount; ++i) page[2 * i] = character, page[2 * i + 1] = attribute, exact[i] = {};
    }
    if (flags & 1) {
      std::copy(page.begin() + 2 * kColumns, page.end(), page.begin());
      std::copy(exact.begin() + kColumns, exact.end(), exact.begin());
      for (int i = kCellCount - kColumns; i < kCellCount; ++i) page[2 * i] = ' ', page[2 * i + 1] = 7, exact[i] = {};
    }
    for (uint64_t n = head >> 4; n > 0 && !broken; --n) {
      const int i = byte() | byte() << 8;
      if (i >= kCellCount) return std::nullopt;
      page[2 * i] = byte();
      page[2 * i + 1] = byte();
      exact[i] = {};
      if (flags & 4) {
        const uint8_t which = byte();
        if (which & 1) exact[i].foreground = rgb();
        if (which & 2) exact[i].background = rgb();
      }
    }
    read.pages.push_back(PageRead::Shown{at, page, exact});
  }
  if (broken) return std::nullopt;
  return read;
}

TextScreen ScreenAfter(const PageRead& read, uint64_t bytes) {
  TextScreen screen;
  for (const PageRead::Shown& shown : read.pages) {
    // A record keyed by byte 39 shows once 40 bytes are played, one keyed by 40 not yet. Stopping
    // here relies on the records being in ascending order, as ReadPage's sums leave them.
    if (shown.byte >= bytes) break;
    for (int i = 0; i < kCellCount; ++i) {
      screen.PutCell(i, shown.page[2 * i], shown.page[2 * i + 1]);
      if (shown.exact[i].exact()) screen.PutExact(i, shown.exact[i]);
    }
  }
  return screen;
}

}  // namespace ansireel::testing

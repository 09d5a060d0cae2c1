// The web page's data as it is made: the cells each byte of the file
// changed and the tunes with their tones, keyed by the byte that caused
// them, deflated and in base64, so that the page paces the bytes at any
// modem speed with the replay's own rule and needs no ANSI interpreter.
//
// A change that is mostly a scroll of the page by one row, or a page
// filled with one cell (a clear), is stored as that one operation and the
// cells that differ from it: a scroll costs a row, not 2,000 cells.
//
// The records, each: the byte's distance from the record before (varint),
// then head = count << 4 | flags (varint). Flags 1: the page scrolls up a
// row first (the new row blank, 32 on 7); 2: the page is filled first with
// the cell that follows (character, attribute); 4: every cell carries its
// exact colours; 8: a tune instead (varint duration ms, varint tone count,
// each tone a varint offset ms from the tune's start and a varint Hz, 0
// silence). Then `count` cells: index (2 bytes, little-endian), character,
// attribute, and with flag 4 a byte (1 foreground, 2 background exact)
// and the 3 bytes RGB of each exact colour it names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/text_screen.h"
#include "render/byte_sink.h"
#include "render/zlib_bands.h"

namespace ansireel {

// A speaker change inside a tune, `offset_ms` after the tune started;
// frequency 0 is silence.
struct TuneTone {
  long long offset_ms = 0;
  int frequency_hz = 0;
};

// Page flags of a record.
inline constexpr int kPageScroll = 1;
inline constexpr int kPageFill = 2;
inline constexpr int kPageExact = 4;
inline constexpr int kPageTune = 8;

// Standard base64 as the bytes come; Finish pads the end.
class Base64Stream {
 public:
  explicit Base64Stream(ByteSink sink) : sink_(std::move(sink)) {}
  void Append(std::string_view bytes);
  void Finish();

 private:
  ByteSink sink_;
  std::string carry_;  // under three bytes not yet written
  std::string out_;
};

class PageData {
 public:
  // The base64 text of the deflated records goes to `sink`.
  explicit PageData(ByteSink sink);

  // The page (and its exact colours: empty or one a cell) after byte
  // `byte`; a record only if it differs from the page before.
  void Page(uint64_t byte, const TextScreen::Page& page, const std::vector<CellRgb>& exact);
  void Tune(uint64_t byte, long long duration_ms, const std::vector<TuneTone>& tones);
  void Finish();

 private:
  struct Model {
    TextScreen::Page page;
    std::array<CellRgb, kCellCount> exact;
  };
  // The cells of `page` that differ from `base`.
  void Diff(const Model& base, bool base_exact, const TextScreen::Page& page, const std::vector<CellRgb>& exact,
            std::vector<uint16_t>& out) const;
  void Record(uint64_t byte, int flags, size_t count);
  void Flush();

  Base64Stream base64_;
  ZlibBands zlib_;
  Model shown_;
  Model candidate_;
  std::vector<uint16_t> cells_, other_;
  std::string record_;
  uint64_t previous_byte_ = 0;
  bool shown_has_exact_ = false;
};

}  // namespace ansireel

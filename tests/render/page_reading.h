// A web page's data read back as its script reads it: the page after each
// record, the tunes, and the bytes the page paces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/text_screen.h"

namespace ansireel::testing {

struct PageRead {
  struct Shown {
    uint64_t byte = 0;  // the page's own byte the record is keyed by
    TextScreen::Page page;
    std::vector<CellRgb> exact;  // one a cell
  };
  struct Tune {
    uint64_t byte = 0;
    long long duration_ms = 0;
  };
  uint64_t total_bytes = 0;
  std::vector<Shown> pages;  // after each record of cells, in order
  std::vector<Tune> tunes;
};

// Nullopt when the page holds no data the script could read.
std::optional<PageRead> ReadPage(const std::string& html);

// The screen once the page's first `bytes` bytes have been played.
TextScreen ScreenAfter(const PageRead& read, uint64_t bytes);

}  // namespace ansireel::testing

// A recording as the web page replays it: the cells each byte of the file
// changed, and the tunes with their tones, all keyed by the byte that
// caused them, so the page can pace the bytes at any modem speed with the
// replay's own rule and needs no ANSI interpreter of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/text_screen.h"

namespace ansireel {

struct PageCell {
  uint16_t index = 0;  // 0-1999
  Cell cell;
};

// What the page showed change when byte `byte` (0-based) was played.
struct PageChange {
  uint64_t byte = 0;
  std::vector<PageCell> cells;
};

// A speaker change inside a tune, `offset_ms` after the tune started;
// frequency 0 is silence.
struct TuneTone {
  long long offset_ms = 0;
  int frequency_hz = 0;
};

// A tune that byte `byte` ended; the bytes after it wait `duration_ms`.
struct PageTune {
  uint64_t byte = 0;
  long long duration_ms = 0;
  std::vector<TuneTone> tones;
};

struct PageRecording {
  std::string title;  // the SAUCE title and author, where there are any
  std::string author;
  uint64_t total_bytes = 0;
  std::vector<PageChange> changes;  // in byte order
  std::vector<PageTune> tunes;      // in byte order
};

}  // namespace ansireel

// What the corrections keep for the whole run: the undo history, the last
// copied block, and the reverse video shown on the screen while a block is
// being chosen (so that every way out, a hang-up included, can take it
// away), with a move that is waiting for its Return.
#pragma once

#include <optional>
#include <vector>

#include "corrections/block.h"
#include "corrections/history.h"

namespace ansireel {

struct ReversedCell {
  uint16_t index = 0;
  uint8_t attribute = 0;  // the cell's own attribute, put back when the block goes
  uint8_t character = 0;  // and its character, which a block being moved covers
};

// A move between its blank and its paste: the block is in the clip and
// blank on the canvas; it goes back to `from` unless Return puts it elsewhere.
struct PendingMove {
  int from_column = 1;
  int from_row = 1;
};

struct Corrections {
  History history;
  Clip clip;
  std::vector<ReversedCell> reversed;
  std::optional<PendingMove> move;
  // Counts ScrollLock turned on, so that two strokes never join.
  int strokes = 0;
};

}  // namespace ansireel

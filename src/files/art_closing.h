// Telling an art file this editor wrote from any other file, by its ends
// (core/art_ends.h): the opening first, and last the closing the exit
// writes, followed by nothing but the file's SAUCE record, if it has one.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/art_ends.h"

namespace ansireel {

enum class ClosingVerdict {
  kOwn,      // ends with a closing of this editor's
  kForeign,  // some other program's file: no trace of the opening or closing
  kDamaged,  // this editor's opening, but the end is not a whole closing
};

struct ClosingScan {
  ClosingVerdict verdict = ClosingVerdict::kForeign;
  // For kOwn: the recording is bytes [0, content_end); the closing runs from
  // there through its 0x1A at closing_end - 1.
  size_t content_end = 0;
  size_t closing_end = 0;
  int row = 0;  // RR, the row the closing names
};

// `metadata_start` is where the file's SAUCE record (with its comments)
// begins, or the file's size when it has none.
ClosingScan ScanClosing(std::string_view file, size_t metadata_start);

}  // namespace ansireel

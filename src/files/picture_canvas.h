// Any ANSI picture as a canvas to start a recording from: the file replayed
// (up to its first 0x1A) on a canvas that grows downward instead of losing
// the rows that scroll off the page; the canvas's first 23 rows are kept.
#pragma once

#include <string_view>

#include "core/recording_start.h"

namespace ansireel {

OpenedPicture PictureCanvas(std::string_view file);

// A cell that shows nothing: a blank (space, 0 or 255) on black.
bool BlankOnBlack(const Cell& cell);

}  // namespace ansireel

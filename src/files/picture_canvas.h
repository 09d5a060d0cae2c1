// Any ANSI picture as a canvas to start a recording from: the file replayed
// (up to its first 0x1A, never into its SAUCE record) on the tall canvas,
// which grows downward instead of losing the rows that scroll off the page;
// its first 23 rows are kept.
#pragma once

#include <string_view>

#include "core/recording_start.h"

namespace ansireel {

OpenedPicture PictureCanvas(std::string_view file);

}  // namespace ansireel

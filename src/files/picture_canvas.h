// Any ANSI picture as a canvas to start a recording from: the file replayed
// (up to its first 0x1A, never into its SAUCE record) on the tall canvas,
// which grows downward instead of losing the rows that scroll off the page;
// its first 23 rows are kept.
#pragma once

#include <string>
#include <string_view>

#include "core/recording_start.h"
#include "system/file_system.h"

namespace ansireel {

// A picture held whole.
OpenedPicture PictureCanvas(std::string_view file);
// The picture in the file at `path`, read as it is painted: its size takes
// no memory, a stream that never ends is painted as long as it goes.
OpenedPicture StreamedPictureCanvas(FileSystem& fs, const std::string& path);

}  // namespace ansireel

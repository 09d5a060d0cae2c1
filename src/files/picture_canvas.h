// Any ANSI picture as a canvas to start a recording from: the file replayed
// (up to its first 0x1A, never into its SAUCE record) on the tall canvas,
// which grows downward instead of losing the rows that scroll off the page;
// its first 23 rows are kept. A picture of another format is read in it
// (told by its content, its SAUCE record, then `name`'s extension, unless
// `format` says): a text format's ANSI replayed as ANSI is, a binary
// format's first 23 rows and 80 columns taken as they are, in the nearest
// of the sixteen colours and code page 437's shapes.
#pragma once

#include <optional>
#include <string_view>

#include "formats/picture_format.h"

#include "core/recording_start.h"

namespace ansireel {

OpenedPicture PictureCanvas(std::string_view file, std::string_view name = {},
                            std::optional<PictureFormat> format = PictureFormat::kAnsi);

}  // namespace ansireel

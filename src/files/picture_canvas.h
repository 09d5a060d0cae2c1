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
#include <string>
#include <string_view>

#include "formats/picture_format.h"

#include "core/recording_start.h"
#include "system/file_system.h"

namespace ansireel {

// A picture held whole.
OpenedPicture PictureCanvas(std::string_view file, std::string_view name = {},
                            std::optional<PictureFormat> format = PictureFormat::kAnsi);
// The picture in the file at `path`, read as it is painted: an ANSI
// picture's size takes no memory, a stream that never ends is painted as
// long as it goes. Another format (told as PictureCanvas tells it) is read
// whole, up to 64 MiB.
OpenedPicture StreamedPictureCanvas(FileSystem& fs, const std::string& path,
                                    std::optional<PictureFormat> format = std::nullopt);

}  // namespace ansireel

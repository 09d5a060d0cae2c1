// Any picture of the scene's formats, opened for the replays: ANSI files
// stream as they are; the text formats (PCBoard, Avatar) become the ANSI
// that draws them, which goes through the console driver as ANSI does; the
// binary formats are read into cells, and their replay is those cells sent
// row by row, as a BBS sends such a picture (the first 80 columns: the
// screen has no more). The SAUCE record stays with the replay, with the
// picture's iCE colours in its flags.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "formats/binary_picture.h"
#include "formats/picture_format.h"
#include "replay/replay_source.h"

namespace ansireel {

struct PictureInput {
  PictureFormat format = PictureFormat::kAnsi;
  std::unique_ptr<ReplaySource> replay;
  // The cells of a binary format, whole, with what the file brings.
  std::optional<BinaryPicture> cells;
  // Columns past the 80 the screen shows.
  int ColumnsLeftOut() const { return cells && cells->columns > kColumns ? cells->columns - kColumns : 0; }
};

// The most bytes a file of a format other than ANSI may have: it is read
// whole (an ANSI file streams in pieces, whatever its size).
inline constexpr size_t kMostPictureFileBytes = size_t{64} << 20;

// A file by its path ("-": standard input, read as ANSI unless `forced`
// or a signature at its start says otherwise); `forced` is the user's --format. Null, with the reason,
// when it cannot be opened or read in its format (error number 0 then:
// the reason is the format's).
std::optional<PictureInput> OpenPicture(const std::string& path, std::optional<PictureFormat> forced,
                                        ReplayOpenError* error);
// The same from a file's bytes held whole (a member of a pack, a test).
std::optional<PictureInput> PictureFromBytes(const std::string& name, std::string bytes,
                                             std::optional<PictureFormat> forced, ReplayOpenError* error);

}  // namespace ansireel

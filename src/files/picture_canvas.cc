#include "files/picture_canvas.h"

#include <memory>

#include "core/canvas.h"
#include "corrections/canvas_cells.h"
#include "formats/sauce.h"
#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/tall_canvas.h"

namespace ansireel {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

// Painted as the replays paint any file (play and render): by the rules
// of a BBS terminal, a tune left open ending with the file. It holds the
// canvas's rows and a count of the others, whatever the picture's size.
class Painter {
 public:
  Painter() : driver_(display_), tall_(driver_, kCanvasRows) { driver_.set_bbs_terminal(true); }

  void Feed(std::string_view bytes) { driver_.Write(bytes); }

  OpenedPicture End() {
    driver_.Finish();
    tall_.End(display_.screen);
    const long long last_drawn = tall_.last_drawn_row();
    OpenedPicture picture;
    for (int r = 1; r <= kCanvasRows && r <= last_drawn; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        const Cell& cell = tall_.At(c, r);
        picture.canvas.PutCell(CellIndexOf(c, r), cell.character, cell.attribute);
      }
    }
    constexpr long long kMostRows = 0x7FFFFFFF;
    picture.rows = static_cast<int>(last_drawn < kMostRows ? last_drawn : kMostRows);
    picture.rowsLeftOut = picture.rows > kCanvasRows ? picture.rows - kCanvasRows : 0;
    return picture;
  }

 private:
  Display display_;
  ConsoleDriver driver_;
  TallCanvas tall_;
};

}  // namespace

OpenedPicture PictureCanvas(std::string_view file) {
  const auto painter = std::make_unique<Painter>();
  painter->Feed(PictureContent(file));
  return painter->End();
}

OpenedPicture StreamedPictureCanvas(FileSystem& fs, const std::string& path) {
  // A regular file's SAUCE record is in its last bytes; the content never
  // reaches into it, even without the 0x1A before it. Anything else ends
  // at its first 0x1A or its end.
  uint64_t content_bytes = UINT64_MAX;
  if (fs.RegularFileSize(path)) {
    uint64_t file_bytes = 0;
    const std::string tail = fs.ReadTail(path, kSauceLongestBlock, file_bytes);
    const std::optional<SauceRecord> record = ReadSauce(tail, file_bytes).record;
    if (record) content_bytes = file_bytes - record->BlockBytes();
  }
  const auto painter = std::make_unique<Painter>();
  FileHandle file = fs.OpenRead(path);
  std::string chunk;
  chunk.reserve(kChunkBytes);
  for (uint64_t read = 0; read < content_bytes; ++read) {
    const std::optional<uint8_t> byte = fs.ReadByte(file);
    if (!byte || *byte == static_cast<uint8_t>(kEndOfFileMark)) break;
    chunk += static_cast<char>(*byte);
    if (chunk.size() == kChunkBytes) {
      painter->Feed(chunk);
      chunk.clear();
    }
  }
  painter->Feed(chunk);
  fs.Close(file);
  return painter->End();
}

}  // namespace ansireel

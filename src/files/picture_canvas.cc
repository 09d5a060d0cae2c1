#include "files/picture_canvas.h"

#include <memory>

#include "core/canvas.h"
#include "corrections/canvas_cells.h"
#include "formats/binary_picture.h"
#include "formats/sauce.h"
#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/tall_canvas.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

constexpr size_t kChunkBytes = 64 * 1024;
// A picture of a format other than ANSI is read whole, up to this size.
constexpr uint64_t kMostWholePictureBytes = uint64_t{64} << 20;

// Cells as the editor's canvas takes them: the nearest of its sixteen
// colours, and for a font of 512 characters the code of the lower half
// whose shape is nearest to the upper half's, or '?'.
OpenedPicture CanvasOfCells(const BinaryPicture& picture) {
  const std::vector<Cell> cells = CellsInVgaColours(picture);
  const bool upper_half = picture.font && picture.font->glyph_count == 512;
  OpenedPicture opened;
  for (int r = 0; r < kCanvasRows && r < picture.rows; ++r)
    for (int c = 0; c < kColumns && c < picture.columns; ++c) {
      const size_t index = static_cast<size_t>(r) * picture.columns + c;
      Cell cell = cells[index];
      // The foreground's bright bit picks the half.
      if (upper_half && (picture.cells[index].attribute & kBrightBit))
        cell.character = NearestLowerShape(*picture.font, cell.character);
      opened.canvas.PutCell(CellIndexOf(c + 1, r + 1), cell.character, cell.attribute);
    }
  opened.rows = picture.rows;
  opened.rowsLeftOut = picture.rows > kCanvasRows ? picture.rows - kCanvasRows : 0;
  opened.columnsLeftOut = picture.columns > kColumns ? picture.columns - kColumns : 0;
  return opened;
}

// Painted as the replays paint any file (play and render): by the rules
// of a BBS terminal, a tune left open ending with the file. It holds the
// canvas's rows and a count of the others, whatever the picture's size.
class Painter {
 public:
  Painter() : driver_(display_), tall_(driver_, kCanvasRows) { driver_.set_bbs_terminal(true); }

  // A file with no CR takes each LF as CR LF.
  void set_unix_line_ends(bool on) { driver_.set_unix_line_ends(on); }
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

// Whether the first `content_bytes` of the file (or up to its first 0x1A)
// hold a CR: one pass, a chunk at a time.
bool ContentHoldsCr(FileSystem& fs, const std::string& path, uint64_t content_bytes) {
  FileHandle file = fs.OpenRead(path);
  bool found = false;
  for (uint64_t read = 0; read < content_bytes; ++read) {
    const std::optional<uint8_t> byte = fs.ReadByte(file);
    if (!byte || *byte == static_cast<uint8_t>(kEndOfFileMark)) break;
    if (*byte == '\r') {
      found = true;
      break;
    }
  }
  fs.Close(file);
  return found;
}

}  // namespace

OpenedPicture PictureCanvas(std::string_view file, std::string_view name, std::optional<PictureFormat> format) {
  const std::optional<SauceRecord> sauce = ReadSauce(file).record;
  const PictureFormat read_as = format ? *format : DetectFormat(file.substr(0, 16), sauce, name);
  if (IsBinaryFormat(read_as)) {
    std::string_view content = BeforeSauce(file, sauce);
    if (sauce && sauce->file_size > 0 && sauce->file_size <= content.size()) content = content.substr(0, sauce->file_size);
    auto read = ReadBinaryPicture(read_as, content, sauce);
    // A picture its format cannot read is no picture: an empty canvas.
    if (auto* picture = std::get_if<BinaryPicture>(&read)) return CanvasOfCells(*picture);
    return OpenedPicture{};
  }
  std::string translated;
  if (read_as != PictureFormat::kAnsi) translated = TextFormatToAnsi(read_as, PictureContent(file));
  const std::string_view content = read_as == PictureFormat::kAnsi ? PictureContent(file) : translated;
  const auto painter = std::make_unique<Painter>();
  painter->set_unix_line_ends(content.find('\r') == std::string_view::npos);
  painter->Feed(content);
  return painter->End();
}

OpenedPicture StreamedPictureCanvas(FileSystem& fs, const std::string& path, std::optional<PictureFormat> format) {
  // A regular file's SAUCE record is in its last bytes; the content never
  // reaches into it, even without the 0x1A before it. Anything else ends
  // at its first 0x1A or its end.
  uint64_t content_bytes = UINT64_MAX;
  std::optional<SauceRecord> record;
  const std::optional<uint64_t> regular_bytes = fs.RegularFileSize(path);
  if (regular_bytes) {
    uint64_t file_bytes = 0;
    const std::string tail = fs.ReadTail(path, kSauceLongestBlock, file_bytes);
    record = ReadSauce(tail, file_bytes).record;
    if (record) content_bytes = file_bytes - record->BlockBytes();
  }
  FileHandle file = fs.OpenRead(path);
  std::string chunk;
  chunk.reserve(kChunkBytes);
  // The first bytes tell the format (with the record and the name).
  bool ended = false;
  while (chunk.size() < 16 && chunk.size() < content_bytes) {
    const std::optional<uint8_t> byte = fs.ReadByte(file);
    if (!byte) {
      ended = true;
      break;
    }
    chunk += static_cast<char>(*byte);
  }
  const PictureFormat read_as = format ? *format : DetectFormat(chunk, record, path);
  if (read_as != PictureFormat::kAnsi) {
    // Other formats are read whole, as their readers take them.
    fs.Close(file);
    if (!regular_bytes || *regular_bytes > kMostWholePictureBytes) throw FileErrorEnd("read", path, EFBIG);
    return PictureCanvas(fs.ReadWhole(path), path, read_as);
  }
  const auto painter = std::make_unique<Painter>();
  // A file decides its line ends by all its content; a stream by what has
  // arrived when its first LF comes.
  bool decided = false;
  if (regular_bytes) {
    painter->set_unix_line_ends(!ContentHoldsCr(fs, path, content_bytes));
    decided = true;
  }
  bool seen_cr = false;
  size_t at = 0;
  uint64_t read = chunk.size();
  const auto take = [&](char c) -> bool {
    if (c == static_cast<char>(kEndOfFileMark)) return false;
    if (c == '\r') seen_cr = true;
    if (c == '\n' && !decided) {
      painter->Feed(chunk);
      chunk.clear();
      painter->set_unix_line_ends(!seen_cr);
      decided = true;
    }
    chunk += c;
    if (chunk.size() == kChunkBytes) {
      painter->Feed(chunk);
      chunk.clear();
    }
    return true;
  };
  // The bytes read to tell the format go through the same rules.
  std::string head;
  head.swap(chunk);
  bool stopped = false;
  for (; at < head.size(); ++at) {
    if (!take(head[at])) {
      stopped = true;
      break;
    }
  }
  while (!stopped && !ended && read < content_bytes) {
    const std::optional<uint8_t> byte = fs.ReadByte(file);
    if (!byte) break;
    ++read;
    if (!take(static_cast<char>(*byte))) break;
  }
  painter->Feed(chunk);
  fs.Close(file);
  return painter->End();
}

}  // namespace ansireel

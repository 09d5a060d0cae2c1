/*
 * Turns a rendered picture back into character cells by comparing its pixels with glyphs cut from
 * the same renderer's picture of a known text. ReferenceArt writes that text, the caller renders
 * it, and the CellReader constructor slices glyphs and palette out of the result; Read then
 * matches other pictures cell by cell. The text's layout and the constructor's offsets must change
 * together.
 */
#include "render/render_support.h"

#include <unistd.h>

#include <sstream>

#include "app/render_command.h"
#include "pc/colour_order.h"

namespace ansireel::testing {
namespace {

constexpr int kReferenceCharactersPerRow = 64;
constexpr int kReferenceCharacterRows = 256 / kReferenceCharactersPerRow;

}  // namespace

RenderRun Render(const std::string& arguments) {
  // Words split at whitespace alone, with no quoting, so a path holding a space would become two
  // arguments.
  std::istringstream in(arguments);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  const ProgramEnd outcome = RunRenderCommand(words);
  return RenderRun{outcome.status, outcome.report};
}

std::optional<std::string> FindProgram(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

bool IsControlCode(int code) {
  return code == 0x07 || code == 0x08 || code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A || code == 0x1B;
}

std::string ReferenceArt() {
  std::string art = "\x1B[0m";
  for (int code = 0; code < 256; ++code) {
    // The dot fills a control code's cell so that later codes keep their places: code 65 lies at
    // row 1, column 1.
    art += IsControlCode(code) ? '.' : static_cast<char>(code);
    if (code % kReferenceCharactersPerRow == kReferenceCharactersPerRow - 1) art += "\r\n";
  }
  for (int colour = 0; colour < 16; ++colour)
    art += "\x1B[0;" + std::string(colour >= 8 ? "1;" : "") + "3" + std::to_string(ColourOrderMap(colour)) + "m\xDB";
  for (int colour = 0; colour < 8; ++colour) art += "\x1B[0;4" + std::to_string(ColourOrderMap(colour)) + "m ";
  return art + "\x1B[0m\r\n";
}

CellReader::CellReader(const RgbPicture& reference, int cell_width, int cell_height)
    : cell_width_(cell_width), cell_height_(cell_height) {
  if (reference.width < 80 * cell_width || reference.height < (kReferenceCharacterRows + 1) * cell_height) return;
  const int colour_row = kReferenceCharacterRows * cell_height;
  for (int colour = 0; colour < 16; ++colour) palette_[colour] = reference.At(colour * cell_width, colour_row);
  // Columns 16 to 23 hold blanks on the eight backgrounds. A mismatch with the foreground palette
  // leaves ok_ false and glyphs_ empty, so every cell would read as -1.
  for (int colour = 0; colour < 8; ++colour)
    if (reference.At((16 + colour) * cell_width, colour_row) != palette_[colour]) return;
  for (int code = 0; code < 256; ++code) {
    if (IsControlCode(code)) continue;
    const int left = (code % kReferenceCharactersPerRow) * cell_width;
    const int top = (code / kReferenceCharactersPerRow) * cell_height;
    std::vector<bool> dots;
    for (int y = 0; y < cell_height; ++y)
      for (int x = 0; x < cell_width; ++x) dots.push_back(reference.At(left + x, top + y) != palette_[0]);
    glyphs_.emplace_back(code, std::move(dots));
  }
  ok_ = true;
}

ReadCell CellReader::ReadOne(const RgbPicture& picture, int column, int row) const {
  auto colour_of = [this](uint32_t rgb) {
    for (int c = 0; c < 16; ++c)
      if (palette_[c] == rgb) return c;
    return -1;
  };
  const int left = column * cell_width_, top = row * cell_height_;
  for (const auto& [code, dots] : glyphs_) {
    // The first dot and the first gap set the two colours, and the other pixels must agree. Of two
    // glyphs that are exact inverses, the lower code therefore wins, with the colours swapped.
    int foreground = -1, background = -1;
    bool fits = true;
    for (int y = 0; y < cell_height_ && fits; ++y)
      for (int x = 0; x < cell_width_ && fits; ++x) {
        const int colour = colour_of(picture.At(left + x, top + y));
        int& wanted = dots[y * cell_width_ + x] ? foreground : background;
        if (wanted < 0) wanted = colour;
        fits = colour >= 0 && colour == wanted;
      }
    if (!fits) continue;
    if (foreground < 0) foreground = background;
    if (background < 0) background = foreground;
    // A cell of one colour fits a glyph of any shape, so the first, code 0, has matched: a full
    // block in colour 4 reads as code 0 with 4 as both colours.
    if (foreground == background) return ReadCell{glyphs_.front().first, background, background};
    return ReadCell{code, foreground, background};
  }
  return ReadCell{};
}

std::vector<std::vector<ReadCell>> CellReader::Read(const RgbPicture& picture) const {
  std::vector<std::vector<ReadCell>> rows;
  // Partial cells at the right and bottom edges are dropped; 400 pixels of 16-pixel cells give
  // rows 0 to 24.
  for (int row = 0; (row + 1) * cell_height_ <= picture.height; ++row) {
    std::vector<ReadCell> cells;
    for (int column = 0; (column + 1) * cell_width_ <= picture.width; ++column)
      cells.push_back(ReadOne(picture, column, row));
    rows.push_back(std::move(cells));
  }
  return rows;
}

}  // namespace ansireel::testing

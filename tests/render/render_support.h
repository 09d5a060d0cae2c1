// Test support for whole renders: our command run in the process, the
// peers (ansilove, chromium) run as programs, and pictures decoded back
// into cells by matching glyph bitmaps, so that pictures made with
// different fonts can be compared cell by cell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "render/picture_decode.h"

namespace ansireel::testing {

// `ansireel render` with these arguments; the status, and the report.
struct RenderRun {
  int status = 0;
  std::string report;
};
RenderRun Render(const std::string& arguments);

// Where a peer program is, if it is installed.
std::optional<std::string> FindProgram(const std::string& name);

// A cell read back from pixels: the lowest code whose glyph gives the
// cell's pattern, its colours as PC colour numbers. A cell of one colour
// reads as code 0 with that colour as both; -1: no glyph or colour fits.
struct ReadCell {
  int code = -1;
  int foreground = -1;
  int background = -1;
  friend bool operator==(const ReadCell&, const ReadCell&) = default;
};

// A renderer's glyphs and palette, sliced from its picture of the
// reference file (ReferenceArt).
class CellReader {
 public:
  // Cells are cell_width x cell_height pixels.
  CellReader(const RgbPicture& reference, int cell_width, int cell_height);
  std::vector<std::vector<ReadCell>> Read(const RgbPicture& picture) const;  // rows of cells
  bool ok() const { return ok_; }

 private:
  ReadCell ReadOne(const RgbPicture& picture, int column, int row) const;
  int cell_width_, cell_height_;
  std::vector<std::pair<int, std::vector<bool>>> glyphs_;  // code, dots
  uint32_t palette_[16] = {};
  bool ok_ = false;
};

// The file whose picture gives a renderer's glyphs and palette: every
// character (but the controls both renderers act on) light grey on black,
// 64 a row, then a full block in each of the 16 foregrounds and a blank in
// each of the 8 backgrounds.
std::string ReferenceArt();
// The codes ReferenceArt cannot show: they move the cursor or end the file.
bool IsControlCode(int code);

}  // namespace ansireel::testing

// The editor's page: rows 1 to 23 are the canvas, row 24 the status line,
// row 25 the character strip, 80 columns each (kColumns).
#pragma once

namespace ansireel {

inline constexpr int kCanvasRows = 23;
inline constexpr int kLastCanvasRow = kCanvasRows;
inline constexpr int kStatusRow = 24;
inline constexpr int kStripRow = 25;

}  // namespace ansireel

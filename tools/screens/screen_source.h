// Screen sources: the artist's form of a built-in screen, a text file that
// shows the picture as it looks and, beside it, which colour each cell has.
//
//   # comment
//   screen MainMenuScreen          the function that hands it to the program
//   at 5 5                         column and row of the top-left cell (default 1 1)
//   key Y = yellow on brown        a paint key: foreground on background [blink]
//   picture                        the cells, code page 437 shapes in UTF-8,
//   |╔══ ... ══╗|                  each row between two bars
//   paint                          one paint key per cell, same rows and widths
//   |YYY ... YYY|
//
// Colours are names (black blue green cyan red magenta brown grey darkgrey
// lightblue lightgreen lightcyan lightred lightmagenta yellow white) or PC
// colour numbers; a background is one of the first eight. A row may be
// shorter than 80 cells: the cells after its end are not written, so the
// canvas shows there.
#pragma once

#include <string>

#include "screen_image.h"

namespace ansireel::screens_tool {

struct SourceError {
  std::string message;  // "FILE:LINE: what is wrong"
};

// Throws SourceError.
ScreenImage ParseScreenSource(const std::string& text, const std::string& file_name);
ScreenImage ReadScreenSource(const std::string& path);

}  // namespace ansireel::screens_tool

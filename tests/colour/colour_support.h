// Helpers of the colour tests: the art file played back through the console
// driver (as an ANSI terminal would show it), page comparisons, and the
// recording a whole-canvas fill must make of the screen it painted.
#pragma once

#include <string>
#include <string_view>

#include "pc/console_driver.h"
#include "pc/display.h"
#include "pc/text_screen.h"

namespace ansireel::testing {

// The page after replaying `art` up to its closing (the closing only parks
// the cursor below the picture).
inline TextScreen Replay(std::string_view art) {
  const size_t closing = art.rfind("\x1B[s\r\x1B[u");
  Display display;
  ConsoleDriver driver(display);
  driver.Write(art.substr(0, closing));
  return display.screen;
}

// Rows `first` to `last` of two pages, characters and attributes alike.
inline bool SameRows(const TextScreen& a, const TextScreen& b, int first, int last) {
  for (int i = CellIndexOf(1, first); i < CellIndexOf(1, last + 1); ++i) {
    if (!(a.GetCell(i) == b.GetCell(i))) return false;
  }
  return true;
}

// The cells of rows `first` to `last` where two pages differ, as
// "column,row: char/attr vs char/attr" lines; empty when they are the same.
inline std::string PageDiff(const TextScreen& a, const TextScreen& b, int first = 1, int last = 25) {
  std::string out;
  int shown = 0;
  for (int i = CellIndexOf(1, first); i < CellIndexOf(1, last + 1) && shown < 12; ++i) {
    const Cell x = a.GetCell(i);
    const Cell y = b.GetCell(i);
    if (x == y) continue;
    ++shown;
    out += std::to_string(i % 80 + 1) + "," + std::to_string(i / 80 + 1) + ": " + std::to_string(x.character) + "/" +
           std::to_string(x.attribute) + " vs " + std::to_string(y.character) + "/" + std::to_string(y.attribute) +
           "\n";
  }
  return out;
}

// One row of ScreenText: the text (UTF-8), blanks to column 80, the line end.
inline std::string Row(const std::string& text = "") {
  size_t shapes = 0;
  for (unsigned char c : text) shapes += (c & 0xC0) != 0x80;
  return text + std::string(shapes < 80 ? 80 - shapes : 0, ' ') + "\n";
}

// What a fill records after its colour form: per canvas row a position
// (6 bytes in the line budget) and the row's 80 characters (1 each), with a
// line break wherever the budget reaches 55; `count` is the budget before.
inline std::string FillRows(const TextScreen& screen, int count) {
  std::string out;
  auto check = [&] {
    if (count >= 55) {
      out += "\x1B[s\r\n\x1B[u";
      count = 3;
    }
  };
  for (int row = 1; row <= 23; ++row) {
    out += "\x1B[" + std::string(row < 10 ? "0" : "") + std::to_string(row) + ";1H";
    count += 6;
    check();
    for (int column = 1; column <= 80; ++column) {
      out += static_cast<char>(screen.GetCell(CellIndexOf(column, row)).character);
      count += 1;
      check();
    }
  }
  return out;
}

}  // namespace ansireel::testing

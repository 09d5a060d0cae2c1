// Where the two font menus show the fonts: each font's sample, written in
// the font itself, on a panel of its own. The screen tool paints the menus
// from this layout when it crunches them, and the tests read the samples
// back from the crunched screens, so a sample on a menu is always the
// font's own glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_descriptor.h"

namespace ansireel {

struct FontMenuSample {
  const FontDescriptor* font = nullptr;
  std::string text;  // as typed: "ALT U", "alt u", "ALT F1"
  int column = 1;    // of the top-left cell of the first glyph
  int row = 1;
  uint8_t attribute = 0x07;
};

// A rectangle of the menu in one attribute, blanks unless a sample writes
// over them.
struct FontMenuPanel {
  int column = 1;  // top-left cell
  int row = 1;
  int columns = 0;
  int rows = 0;
  uint8_t attribute = 0x07;
  std::vector<FontMenuSample> samples;  // none on the panel of notes

  int LastColumn() const { return column + columns - 1; }
  int LastRow() const { return row + rows - 1; }
};

struct FontMenuLayout {
  std::vector<FontMenuPanel> panels;
  FontMenuPanel notes;  // the fonts menu only: where its four lines stand
};

// The fonts menu (Alt-F), rows 1 to 23: one panel for each font of an
// Alt-letter key, its sample reading ALT and the key's letter, with the
// same in lower case beside it where the font has lower case; the notes
// panel at the lower right.
inline constexpr int kFontsMenuRows = 23;
// The last line names the terminal's key for the TheDraw font browser; its
// panel reaches row 23, the shadow row of the panels beside it.
inline constexpr std::array<std::string_view, 5> kFontsMenuNotes = {
    "All fonts can be Recolored", "Press ALT-O to select Overlay Fonts", "Press ALT-H  for Help and Key menu",
    "Press ALT-M  for Main option menu", "Press CTRL-A T for TheDraw Fonts"};
FontMenuLayout FontsMenuLayout();

// The overlay fonts menu (Alt-O): Alt-F1 to Alt-F6, two to a band, each
// reading its own key name.
FontMenuLayout OverlayFontsMenuLayout();

// Every sample of a layout, in panel order.
std::vector<FontMenuSample> AllSamples(const FontMenuLayout& layout);

}  // namespace ansireel

// Colours are PC colour codes (attribute order). The panels lie on a field
// of 177 and cast a shadow of the same character, darker, one cell to the
// right and one cell down.
#include "font_menus.h"

#include <algorithm>
#include <string_view>

#include "fonts/font_menu_layout.h"
#include "fonts/font_sample.h"

namespace ansireel::screens_tool {

namespace {

constexpr uint8_t kFieldCharacter = 177;  // ▒

// Packs the foreground into bits 0 to 3 and the background into bits 4 to 6, so Attr(14, 4) is
// 0x4E. The blink bit stays clear whatever is passed.
constexpr uint8_t Attr(int foreground, int background) {
  return static_cast<uint8_t>((background & 7) << 4 | (foreground & 15));
}

constexpr uint8_t kField = Attr(3, 1);
constexpr uint8_t kShadow = Attr(1, 0);
constexpr uint8_t kNotesText = Attr(7, 0);
constexpr uint8_t kNotesKey = Attr(14, 0);
constexpr uint8_t kNotesTitle = Attr(11, 0);
constexpr uint8_t kBar = Attr(14, 4);

// Columns off the page are skipped, so the shadow of a panel that reaches the right edge is simply
// cut. Rows are not checked: the caller must keep them on the page.
void Fill(TextScreen& page, int column, int row, int columns, int rows, uint8_t character, uint8_t attribute) {
  for (int r = row; r < row + rows; ++r) {
    for (int c = column; c < column + columns; ++c) {
      if (c >= 1 && c <= kColumns) page.PutCell(CellIndexOf(c, r), character, attribute);
    }
  }
}

// The bytes of the text are character codes as they stand. Nothing is clipped here, so the text
// must fit in its row.
void Put(TextScreen& page, int column, int row, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    page.PutCell(CellIndexOf(column + static_cast<int>(i), row), static_cast<uint8_t>(text[i]), attribute);
  }
}

// A line of the notes with the key it names picked out.
void PutNote(TextScreen& page, int column, int row, std::string_view text, uint8_t attribute) {
  // The whole line goes down first and the key is then written over it in its own colour. Five
  // characters cover "ALT-" and the one after it; only the first match in a line is picked out.
  Put(page, column, row, text, attribute);
  const size_t key = text.find("ALT-");
  if (key != std::string_view::npos) Put(page, column + static_cast<int>(key), row, text.substr(key, 5), kNotesKey);
  const size_t ctrl = text.find("CTRL-A T");
  if (ctrl != std::string_view::npos) Put(page, column + static_cast<int>(ctrl), row, text.substr(ctrl, 8), kNotesKey);
}

void Shadow(TextScreen& page, const FontMenuPanel& panel) {
  Fill(page, panel.LastColumn() + 1, panel.row + 1, 1, panel.rows, kFieldCharacter, kShadow);
  Fill(page, panel.column + 1, panel.LastRow() + 1, panel.columns, 1, kFieldCharacter, kShadow);
}

// Blanking the area first removes the field and any neighbour's shadow beneath the panel; the
// samples then go on in list order.
void Panel(TextScreen& page, const FontMenuPanel& panel) {
  Fill(page, panel.column, panel.row, panel.columns, panel.rows, ' ', panel.attribute);
  for (const FontMenuSample& s : panel.samples) StampSample(page, *s.font, s.column, s.row, s.text, s.attribute);
}

// The panels of a layout on the field of rows 1 to `rows`.
TextScreen Paint(const FontMenuLayout& layout, int rows) {
  // All shadows are laid before any panel, so a shadow never darkens a panel beside it. A notes
  // panel of zero columns means that the layout has none.
  TextScreen page;
  Fill(page, 1, 1, kColumns, rows, kFieldCharacter, kField);
  for (const FontMenuPanel& panel : layout.panels) Shadow(page, panel);
  if (layout.notes.columns > 0) Shadow(page, layout.notes);
  for (const FontMenuPanel& panel : layout.panels) Panel(page, panel);
  if (layout.notes.columns > 0) Panel(page, layout.notes);
  return page;
}

// Every row is taken at full width, so Crunch can run from one to the next without new-line codes.
ScreenImage ImageOf(std::string name, const TextScreen& page, int rows) {
  ScreenImage image;
  image.name = std::move(name);
  for (int row = 1; row <= rows; ++row) {
    std::vector<Cell> cells;
    for (int column = 1; column <= kColumns; ++column) cells.push_back(page.GetCell(CellIndexOf(column, row)));
    image.rows.push_back(std::move(cells));
  }
  return image;
}

// An odd blank left over falls on the right: 43 characters start in column 19, with 18 blanks
// before and 19 after. The text may not be longer than a row.
void Centred(TextScreen& page, int row, std::string_view text, uint8_t attribute) {
  Fill(page, 1, row, kColumns, 1, ' ', attribute);
  Put(page, 1 + (kColumns - static_cast<int>(text.size())) / 2, row, text, attribute);
}

}  // namespace

ScreenImage FontsMenu() {
  const FontMenuLayout layout = FontsMenuLayout();
  TextScreen page = Paint(layout, kFontsMenuRows);
  const FontMenuPanel& notes = layout.notes;
  int longest = 0;
  for (std::string_view line : kFontsMenuNotes) longest = std::max(longest, static_cast<int>(line.size()));
  // The notes are centred as one block by their longest line, so all lines share a left edge.
  const int column = notes.column + (notes.columns - longest) / 2;
  for (size_t i = 0; i < kFontsMenuNotes.size(); ++i) {
    PutNote(page, column, notes.row + static_cast<int>(i), kFontsMenuNotes[i], i == 0 ? kNotesTitle : kNotesText);
  }
  return ImageOf("FontsMenuScreen", page, kFontsMenuRows);
}

ScreenImage OverlayFontsMenu() {
  TextScreen page = Paint(OverlayFontsMenuLayout(), kRows);
  // The bars come after Paint because they replace their whole rows, including any panel or shadow
  // there.
  Centred(page, 22, "USER CHARACTER SELECTED FONT IS  ALT-F7  and ALT-F8, and Same Style as ALT-F2", kBar);
  Centred(page, 24, "B A C K S P A C E    E X I T S    F O N T S", kBar);
  return ImageOf("OverlayFontsMenuScreen", page, kRows);
}

}  // namespace ansireel::screens_tool

/*
 * Lets the user filter, preview and take a TheDraw font on a text page laid over the canvas. The
 * font list is built at the first opening and kept in the editor's state with the filter, the
 * outline style and the selected entry, so a later opening resumes from them. Each turn of the key
 * loop loads the selected font if the selection changed, redraws the page and waits for a key.
 * Return moves the loaded font into the editor's state; the canvas then comes back and the font
 * runs on it, and may ask for the browser again.
 */
#include "letter_fonts/tdf_browser.h"

#include <algorithm>
#include <optional>

#include "core/cell_attribute.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/read_key.h"
#include "formats/tdf_cells.h"
#include "letter_fonts/tdf_catalogue.h"
#include "letter_fonts/tdf_stamp.h"
#include "pc/key_codes.h"
#include "screens/overlay.h"
#include "system/cp437.h"

namespace ansireel {

namespace {

constexpr int kTitleRow = 1;
constexpr int kHeadingRow = 2;
constexpr int kFirstListRow = 3;
// The list fills rows 3 to 12, up to the info row. PgUp and PgDn move by the same count.
constexpr int kListRows = 10;
constexpr int kInfoRow = 13;
constexpr int kFirstSampleRow = 14;
constexpr int kLastSampleRow = 25;
constexpr int kSampleColumn = 2;

constexpr uint8_t kBar = 0x1F;      // white on blue
constexpr uint8_t kHeading = 0x30;  // black on cyan
constexpr uint8_t kLine = 0x07;
constexpr uint8_t kPicked = 0x70;
constexpr uint8_t kRefused = 0x08;
constexpr uint8_t kPickedRefused = 0x78;
constexpr uint8_t kSampleField = 0x07;

// Columns of the list.
constexpr int kFileColumn = 2;
constexpr int kNameColumn = 40;
constexpr int kTypeColumn = 55;
constexpr int kHeightColumn = 64;

// Two kinds of index meet here: position counts within matches, while matches and loaded hold
// indexes into the editor's entries.
struct View {
  std::vector<int> matches;
  int position = 0;  // in matches
  // The selected font as read for its sample, and the entry it is of.
  std::optional<TdfFont> font;
  // -1 stands for no entry, which is both the state before the first load and that of an empty
  // match list.
  int loaded = -1;
  std::string problem;
};

// Text is cut after last_column and nothing is padded, so the drawing functions clear the row
// before they call this.
void Put(TextScreen& page, int column, int row, std::string_view text, uint8_t attribute, int last_column = 80) {
  for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= last_column; ++i) {
    page.PutCell(CellIndexOf(column + static_cast<int>(i), row), static_cast<uint8_t>(text[i]), attribute);
  }
}

void Row(TextScreen& page, int row, uint8_t attribute) {
  for (int c = 1; c <= kColumns; ++c) page.PutCell(CellIndexOf(c, row), ' ', attribute);
}

// A file name as the page shows it: UTF-8 in its code page 437 shapes.
std::string Shown(const std::string& text) { return IsValidUtf8(text) ? Utf8TextToCp437(text) : text; }

const TdfFontEntry* Selected(const Editor& ed, const View& view) {
  if (view.matches.empty()) return nullptr;
  return &ed.tdf.entries[static_cast<size_t>(view.matches[static_cast<size_t>(view.position)])];
}

void LoadSelected(Editor& ed, View& view) {
  const TdfFontEntry* entry = Selected(ed, view);
  const int index = entry ? view.matches[static_cast<size_t>(view.position)] : -1;
  // The page is redrawn after each key, so the file is read again just when the selected entry
  // changes. The index is recorded before the load: a font that fails keeps its problem text and
  // is not retried until the selection has moved away and back.
  if (index == view.loaded) return;
  view.loaded = index;
  view.font.reset();
  view.problem.clear();
  if (!entry) return;
  if (!entry->usable()) {
    view.problem = entry->refusal;
    return;
  }
  view.font = LoadTdfFont(*entry, &view.problem);
}

void DrawTitle(Editor& ed, const View& view, TextScreen& page) {
  Row(page, kTitleRow, kBar);
  Put(page, 2, kTitleRow, "TheDraw fonts   Filter: " + ed.tdf.filter + "_", kBar, 56);
  const std::string count = std::to_string(view.matches.size()) + " of " + std::to_string(ed.tdf.entries.size());
  // Right-aligned to end in column 79: "12 of 340" has 9 cells and starts in column 80 - 9 = 71.
  Put(page, kColumns - static_cast<int>(count.size()), kTitleRow, count, kBar);
  Row(page, kHeadingRow, kHeading);
  Put(page, kFileColumn, kHeadingRow, "File", kHeading);
  Put(page, kNameColumn, kHeadingRow, "Font", kHeading);
  Put(page, kTypeColumn, kHeadingRow, "Type", kHeading);
  Put(page, kHeightColumn, kHeadingRow, "Height", kHeading);
}

void DrawList(Editor& ed, const View& view, TextScreen& page) {
  const int count = static_cast<int>(view.matches.size());
  // Keeps the selection in the sixth row of the list except near the ends. With 30 matches,
  // position 12 gives top 7, position 2 gives 0 and position 28 is held at 20, so the last page
  // stays full. With ten matches or fewer top is 0.
  const int top = std::clamp(view.position - kListRows / 2, 0, std::max(0, count - kListRows));
  for (int r = 0; r < kListRows; ++r) {
    const int row = kFirstListRow + r;
    const int i = top + r;
    if (i >= count) {
      Row(page, row, kLine);
      if (count == 0 && r == 1) {
        Put(page, kFileColumn, row,
            ed.tdf.entries.empty() ? "No TheDraw fonts found: give --fonts DIR, or put .TDF files in $ANSIREEL_FONTS"
                                   : "No font matches the filter",
            kLine);
      }
      if (count == 0 && r == 2 && ed.tdf.entries.empty()) {
        Put(page, kFileColumn, row, "or $XDG_DATA_HOME/ansireel/fonts.", kLine);
      }
      continue;
    }
    const TdfFontEntry& e = ed.tdf.entries[static_cast<size_t>(view.matches[static_cast<size_t>(i)])];
    const bool picked = i == view.position;
    const uint8_t a = e.usable() ? (picked ? kPicked : kLine) : (picked ? kPickedRefused : kRefused);
    Row(page, row, a);
    // The first three columns are cut two short of the next one's start, so a blank stays between
    // them: a file name ends by column 38 and the font name starts in 40.
    Put(page, kFileColumn, row, Shown(e.file), a, kNameColumn - 2);
    Put(page, kNameColumn, row, e.name, a, kTypeColumn - 2);
    Put(page, kTypeColumn, row, e.usable() ? TdfFontTypeName(e.type) : "damaged", a, kHeightColumn - 2);
    if (e.usable()) Put(page, kHeightColumn, row, std::to_string(e.height), a);
  }
}

void DrawInfo(Editor& ed, const View& view, TextScreen& page) {
  Row(page, kInfoRow, kBar);
  std::string info;
  if (view.font) {
    const TdfFont& f = *view.font;
    info = f.name + ": " + std::string(TdfFontTypeName(f.type)) + ", height " + std::to_string(f.Height()) +
           ", spacing " + std::to_string(f.spacing) + ", " + std::to_string(f.GlyphsPresent()) + " glyphs";
    if (f.type == TdfFontType::kOutline) info += ", style " + std::to_string(ed.tdf.outlineStyle) + " (Tab)";
    // The keys, where the line has room for them.
    constexpr std::string_view kKeys = "   Return takes, Esc leaves";
    // Columns 2 to 79 hold 78 cells; the hint goes in whole or is left out.
    if (info.size() + kKeys.size() <= 78) info += kKeys;
  } else {
    // An empty match list leaves neither a font nor a problem, and the line then tells how to
    // leave.
    info = view.problem.empty() ? "Esc leaves" : Shown(view.problem);
  }
  Put(page, 2, kInfoRow, info, kBar, 79);
}

void DrawSample(Editor& ed, const View& view, TextScreen& page) {
  for (int row = kFirstSampleRow; row <= kLastSampleRow; ++row) Row(page, row, kSampleField);
  if (!view.font) return;
  ComputeCellAttribute(ed);
  const uint8_t pen = ed.st.cellAttribute;
  ForEachCellOfLine(*view.font, kTdfSampleText, ed.tdf.outlineStyle, [&](int dc, int dr, const TdfDrawnCell& cell) {
    const int column = kSampleColumn + dc;
    const int row = kFirstSampleRow + dr;
    // Cells outside the sample area are dropped; a column past 80 would otherwise run on into the
    // next row.
    if (column > kColumns || row > kLastSampleRow) return;
    // A pen cell shows the colour the user is drawing with, other cells the attribute stored in
    // the font.
    page.PutCell(CellIndexOf(column, row), cell.character, cell.pen ? pen : cell.attribute);
  });
}

void Draw(Editor& ed, View& view) {
  // Loading comes first because the info line and the sample both show what it leaves in the view.
  LoadSelected(ed, view);
  TextScreen& page = ed.pc.screen();
  DrawTitle(ed, view, page);
  DrawList(ed, view, page);
  DrawInfo(ed, view, page);
  DrawSample(ed, view, page);
}

// A new filter selects its first font that can be used.
void Refilter(Editor& ed, View& view) {
  view.matches = MatchingEntries(ed);
  view.position = 0;
  // If no match can be used, position stays 0 and the info line shows why that font was refused.
  for (size_t i = 0; i < view.matches.size(); ++i) {
    if (ed.tdf.entries[static_cast<size_t>(view.matches[i])].usable()) {
      view.position = static_cast<int>(i);
      break;
    }
  }
}

void Move(View& view, int by) {
  const int last = static_cast<int>(view.matches.size()) - 1;
  // A step past either end stops there, which lets Home and End simply move by the whole list
  // length. With no matches last is -1, and the max keeps clamp's upper bound from falling below
  // its lower one.
  view.position = std::clamp(view.position + by, 0, std::max(0, last));
}

// The browser's key loop; true when a font was taken.
bool Browse(Editor& ed) {
  TdfFontsState& tdf = ed.tdf;
  View view;
  view.matches = MatchingEntries(ed);
  const auto at = std::find(view.matches.begin(), view.matches.end(), tdf.selected);
  // Reopens on the entry selected before; if the filter no longer lists it, the first match is
  // taken.
  view.position = at == view.matches.end() ? 0 : static_cast<int>(at - view.matches.begin());
  for (;;) {
    Draw(ed, view);
    // An empty match list leaves the remembered selection as it was.
    if (!view.matches.empty()) tdf.selected = view.matches[static_cast<size_t>(view.position)];
    const PcKey key = ReadKey(ed);
    if (key.extended()) {
      switch (key.scan()) {
        case kScanUp: Move(view, -1); break;
        case kScanDown: Move(view, 1); break;
        case kScanPgUp: Move(view, -kListRows); break;
        case kScanPgDn: Move(view, kListRows); break;
        case kScanHome: Move(view, -static_cast<int>(view.matches.size())); break;
        case kScanEnd: Move(view, static_cast<int>(view.matches.size())); break;
        default: break;
      }
      continue;
    }
    if (!key.plain()) continue;
    const uint8_t k = key.code();
    if (k == kKeyEsc) return false;
    if (k == kKeyReturn) {
      if (view.font) {
        // The view ends with this function, so the font is moved out of it into the state that
        // RunTdfFont reads.
        tdf.font = std::move(view.font);
        tdf.fontFile = Selected(ed, view)->file;
        return true;
      }
      // Nothing is loaded: the font was refused, could not be read, or no entry matches.
      Beep(ed.pc);
    } else if (k == kKeyTab) {
      if (view.font && view.font->type == TdfFontType::kOutline) {
        // Wraps from the last style to 0. The font needs no reload, as the style is applied when
        // the sample is drawn.
        tdf.outlineStyle = (tdf.outlineStyle + 1) % kOutlineStyleCount;
      }
    } else if (k == kKeyBackspace) {
      if (!tdf.filter.empty()) {
        tdf.filter.pop_back();
        Refilter(ed, view);
      }
    } else if (k >= 32 && k <= 126 && tdf.filter.size() < 30) {
      // Thirty characters is what the title has room for: 24 cells of label, 30 of filter and the
      // underscore make 55, columns 2 to 56.
      tdf.filter += static_cast<char>(k);
      Refilter(ed, view);
    }
  }
}

}  // namespace

std::vector<int> MatchingEntries(const Editor& ed) {
  std::vector<int> matches;
  for (size_t i = 0; i < ed.tdf.entries.size(); ++i) {
    if (TdfEntryMatches(ed.tdf.entries[i], ed.tdf.filter)) matches.push_back(static_cast<int>(i));
  }
  return matches;
}

void OpenFontBrowser(Editor& ed) {
  if (!ed.tdf.listed) {
    // Listing reads the font files it finds, so it is done once. As the list is not rebuilt here,
    // the index in selected still means the same entry at the next opening.
    ed.tdf.entries = ListTdfFonts(ed.tdf.folders);
    ed.tdf.listed = true;
  }
  // The browser's key inside a font comes back here for another font.
  for (;;) {
    EnterOverlay(ed);
    ed.pc.SetCursorShape(kCursorHidden, kCursorHidden);
    const bool taken = Browse(ed);
    ed.pc.SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
    // The canvas must be back before RunTdfFont, which stamps on it. That call returns true when
    // the user wants another font; false ends the visit.
    ReturnFromOverlay(ed);
    if (!taken || !RunTdfFont(ed)) return;
  }
}

}  // namespace ansireel

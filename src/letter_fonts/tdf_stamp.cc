#include "letter_fonts/tdf_stamp.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "colour/colour_keys.h"
#include "colour/f_key_table.h"
#include "core/art_stream.h"
#include "core/canvas.h"
#include "core/cell_attribute.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "formats/tdf_cells.h"
#include "letter_fonts/font_engine.h"
#include "pc/colour_order.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

void Banner(Editor& ed) {
  const TdfFont& font = *ed.tdf.font;
  std::string banner = " " + font.name + " (" + std::string(TdfFontTypeName(font.type)) + ", " + ed.tdf.fontFile +
                       ")   BACKSPACE EXITS ";
  banner.resize(kColumns, ' ');
  ed.pc.MoveCursor(1, 25);
  ed.pc.WriteDirect(banner);
}

void MoveRight(Editor& ed, int columns) {
  ed.st.cursorColumn = static_cast<int16_t>(std::min(kColumns, ed.st.cursorColumn + columns));
  SyncCursor(ed);
}

// Return: column 1, the font's height further down, never below row 23.
void NextLine(Editor& ed, const TdfFont& font) {
  EditorState& st = ed.st;
  st.cursorColumn = 1;
  st.cursorRow = static_cast<int16_t>(std::min(kLastCanvasRow, st.cursorRow + std::max(1, font.Height())));
  SyncCursor(ed);
}

// The box from the cursor cell to the glyph size's corners, inside the canvas.
void ShowBox(Editor& ed, const TdfFont& font) {
  const EditorState& st = ed.st;
  const int rows = std::clamp(font.Height() - 1, 0, kLastCanvasRow - st.cursorRow);
  const int columns = std::clamp(font.WidestGlyph() - 1, 0, kColumns - st.cursorColumn);
  BoxCursor(ed, rows, columns, st.cellIndex);
}

}  // namespace

bool StampTdfGlyph(Editor& ed, const TdfFont& font, const TdfGlyph& glyph, int outline_style) {
  EditorState& st = ed.st;
  const int16_t left = st.cursorColumn;
  const int16_t top = st.cursorRow;
  TextScreen& screen = ed.pc.screen();
  bool first = true;
  bool changed = false;
  bool blinking = false;  // the replay's colours may still blink
  ForEachCell(font, glyph, outline_style, [&](int dc, int dr, const TdfDrawnCell& cell) {
    const int column = left + dc;
    const int row = top + dr;
    if (column > kColumns || row > kLastCanvasRow) return;
    const int index = CellIndexOf(column, row);
    const Cell before = screen.GetCell(index);
    // What came before may have left the replay's cursor and colours
    // elsewhere than the bookkeeping says: the first cell sets both.
    if (first) ed.art.ForceColourForm();
    const auto place = first ? ArtStream::Place::kAlways : ArtStream::Place::kUnlessNext;
    first = false;
    if (cell.pen) {
      st.cursorColumn = static_cast<int16_t>(column);
      st.cursorRow = static_cast<int16_t>(row);
      SyncCursor(ed);
      ed.art.CharacterAt(cell.character, column, row, st.pen(), place);
    } else {
      // A Bold colour form leaves a blink on: a bright cell after a
      // blinking one, or after whatever came before the glyph, gets the
      // Normal form first, which ends it.
      const bool blink = (cell.attribute & kBlinkBit) != 0;
      if ((cell.attribute & kBrightBit) != 0 && !blink && (blinking || place == ArtStream::Place::kAlways)) {
        ed.art.ColourForm(kModeNormal, ColourOrderMap(cell.attribute), ColourOrderMap(cell.attribute >> 4));
        ed.art.ForceColourForm();
      }
      blinking = blink;
      ed.art.ExactCell(column, row, Cell{cell.character, cell.attribute}, place);
      if (row > st.highestRow) st.highestRow = static_cast<int16_t>(row);
    }
    changed = changed || screen.GetCell(index) != before;
  });
  // The display stream was not given a colour font's colours: the pen's
  // next character writes its own.
  if (!first && font.type == TdfFontType::kColour) ed.art.ForceColourForm();
  st.cursorColumn = left;
  st.cursorRow = top;
  SyncCursor(ed);
  return changed;
}

bool RunTdfFont(Editor& ed) {
  if (!ed.tdf.font) return false;
  const TdfFont& font = *ed.tdf.font;
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  Banner(ed);
  // Where each letter stamped in this visit began, for Undo.
  std::vector<std::pair<int16_t, int16_t>> letters;
  bool to_browser = false;
  while (!to_browser) {
    ClampCursor(ed);
    WriteCoordinates(ed);
    SyncCursor(ed);
    do {
      ShowBox(ed, font);
    } while (!pc.KeyWaiting());
    KeyBegins(ed, StepGroup::Single());  // each letter is a step
    const PcKey key = ReadKey(ed);
    if (key.extended()) {
      FKeyAndCursorTable(ed, key.scan());
      continue;
    }
    if (key.own()) {
      const EditorKey own = key.editor_key();
      if (own == EditorKey::kFonts) {
        to_browser = true;
        continue;
      }
      if (own != EditorKey::kUndo && own != EditorKey::kRedo) continue;
      const size_t steps = ed.corrections.history.undo_steps();
      CorrectionKeyPressed(ed, own);
      if (own == EditorKey::kUndo && ed.corrections.history.undo_steps() < steps && !letters.empty()) {
        st.cursorColumn = letters.back().first;
        st.cursorRow = letters.back().second;
        letters.pop_back();
        SyncCursor(ed);
      }
      continue;
    }
    const uint8_t k = key.code();
    if (k == kKeyBackspace) break;
    switch (k) {
      case kKeyTab:
        BoldMode(ed);
        RedrawStatusLine(ed);
        break;
      case kKeyReturn: NextLine(ed, font); break;
      case kKeySpace: MoveRight(ed, SpaceAdvance(font)); break;
      default:
        if (const TdfGlyph* glyph = font.GlyphFor(k)) {
          const std::pair<int16_t, int16_t> start{st.cursorColumn, st.cursorRow};
          if (StampTdfGlyph(ed, font, *glyph, ed.tdf.outlineStyle)) letters.push_back(start);
          MoveRight(ed, Advance(font, *glyph));
        } else {
          Beep(ed.pc);
        }
        break;
    }
  }
  RedrawCharacterStrip(ed);
  return to_browser;
}

}  // namespace ansireel

/*
 * Runs the keyboard loop of an opened font and draws its letters on the canvas. Each pass of
 * RunFont pulls the cursor inside the font's limits, blinks the box until a key waits, then reads
 * the key and acts on it. Letter fonts write whole rows through rowBuffer, while overlay fonts
 * write only the filled runs of a row. Both move the cursor in ed.st cell by cell, so the stamping
 * functions sync after placing it and put it back on the top row when done.
 */
#include "letter_fonts/font_engine.h"

#include <string>
#include <string_view>

#include "colour/colour_keys.h"
#include "colour/f_key_table.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "draw/macros.h"
#include "files/scrolling_mode.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

constexpr int kBoxMarkMs = 50;

// clang-format off
// Space in a letter font: one blank on each of the font's rows.
constexpr Glyph kBlankGlyph{' ', 1, {" ", " ", " ", " ", " ", " ", " "}};
// clang-format on

// Letter fonts raise highestRow one row at a time, overlay fonts at once.
void FontSync(Editor& ed, const FontDescriptor& font) {
  if (font.family == FontFamily::kLetter) {
    SyncCursorStep(ed);
  } else {
    SyncCursor(ed);
  }
}

std::string_view RowText(const GlyphRow& row) { return {reinterpret_cast<const char*>(row.begin()), row.size()}; }

// The first run is empty until RebuildUserRuns has filled it; until then the current selection is
// used directly.
uint8_t UserCharacter(const Editor& ed) {
  const std::string& single = ed.letterFonts.userRuns[0];
  return single.empty() ? SelectedCharacter(ed) : static_cast<uint8_t>(single[0]);
}

// Runs before the box is drawn, since the corner marks are placed at fixed distances from the
// cursor. Only the upper limits are applied.
void PullIntoLimits(Editor& ed, const FontDescriptor& font) {
  EditorState& st = ed.st;
  if (st.cursorColumn > font.columnLimit) st.cursorColumn = font.columnLimit;
  if (st.cursorRow > font.rowLimit) st.cursorRow = font.rowLimit;
}

}  // namespace

void RebuildUserRuns(Editor& ed) {
  const char c = static_cast<char>(SelectedCharacter(ed));
  // Slot 0 holds two copies and slot 3 holds five, hence the offset of 2.
  for (int copies = 2; copies <= 5; ++copies) ed.letterFonts.userRuns[copies - 2] = std::string(copies, c);
}

void StampRow(Editor& ed) {
  EditorState& st = ed.st;
  const std::string row = ed.letterFonts.rowBuffer.str();
  for (char ch : row) {
    EmitCharacterAt(ed, static_cast<uint8_t>(ch));
    ++st.cursorColumn;
  }
  st.cursorColumn = static_cast<int16_t>(st.cursorColumn - row.size());
}

void StampLetterGlyph(Editor& ed, const FontDescriptor& font, const Glyph& glyph) {
  EditorState& st = ed.st;
  // Only the first `height` rows of the glyph are read, which lets the seven rows of kBlankGlyph
  // serve any letter font. The last row stands outside the loop because the cursor must not step
  // below it.
  const int last = font.height - 1;
  for (int r = 0; r < last; ++r) {
    ed.letterFonts.rowBuffer = RowText(glyph.rows[r]);
    SyncCursorStep(ed);
    StampRow(ed);
    ++st.cursorRow;
  }
  ed.letterFonts.rowBuffer = RowText(glyph.rows[last]);
  SyncCursorStep(ed);
  StampRow(ed);
  st.cursorRow = static_cast<int16_t>(st.cursorRow - last);
  // The move to the right is the width of the last row, so that row must be as wide as the letter
  // is meant to advance.
  st.cursorColumn = static_cast<int16_t>(st.cursorColumn + glyph.rows[last].size());
  SyncCursorStep(ed);
}

void StampOverlayGlyph(Editor& ed, const FontDescriptor& font, const Glyph& glyph) {
  EditorState& st = ed.st;
  SyncCursor(ed);
  // Kept as the left edge of the glyph, because cursorColumn moves with each cell written.
  ed.letterFonts.glyphColumn = st.cursorColumn;
  const int16_t top = st.cursorRow;
  for (int r = 0; r < font.height; ++r) {
    if (r > 0) {
      ++st.cursorRow;
      st.cursorColumn = ed.letterFonts.glyphColumn;
      SyncCursor(ed);
    }
    const GlyphRow& row = glyph.rows[r];
    const int16_t glyph_row = st.cursorRow;
    size_t i = 0;
    // Each turn either skips one unwritten cell or writes a whole run of filled ones, and `i`
    // carries on after the run. From column 74 a run at offset 7 would start in column 81, so it
    // goes to column 1 of the next row.
    while (i < row.size()) {
      if (row[i] == kUnwrittenCell) {
        ++i;
        continue;
      }
      st.cursorColumn = static_cast<int16_t>(ed.letterFonts.glyphColumn + i);
      if (st.cursorColumn > kColumns) {
        // A piece that starts right of column 80 goes where the console wraps
        // the cells of the pieces that run past it: the next row's start. The
        // screen and the art file then agree.
        st.cursorColumn = static_cast<int16_t>(st.cursorColumn - kColumns);
        ++st.cursorRow;
      }
      SyncCursor(ed);
      for (; i < row.size() && row[i] != kUnwrittenCell; ++i) {
        const bool selected = font.userCharacter && row[i] == kSelectedCharacterMark;
        EmitCharacterAt(ed, selected ? UserCharacter(ed) : row[i]);
        ++st.cursorColumn;
      }
      // Undoes the row step of a wrapped run, so the next run starts from the glyph's own row
      // again.
      st.cursorRow = glyph_row;
    }
  }
  st.cursorRow = top;
  st.cursorColumn = static_cast<int16_t>(ed.letterFonts.glyphColumn + glyph.advance);
  SyncCursor(ed);
}

void BoxCursor(Editor& ed, int rows, int columns, int index) {
  TextScreen& screen = ed.pc.screen();
  // Cells are numbered row by row, so one row down adds kColumns. With 80 columns, index 0, 2 rows
  // and 3 columns give 0, 3, 160 and 163.
  const int corners[4] = {index, index + columns, index + kColumns * rows, index + kColumns * rows + columns};
  constexpr uint8_t kMarks[4] = {218, 191, 192, 217};  // ┌ ┐ └ ┘
  uint8_t saved[4];
  for (int i = 0; i < 4; ++i) saved[i] = screen.GetCell(corners[i]).character;
  const uint8_t attribute = screen.GetCell(index).attribute;
  screen.PutAttribute(index, static_cast<uint8_t>(attribute + 1));
  for (int i = 0; i < 4; ++i) screen.PutCharacter(corners[i], kMarks[i]);
  // A key ends both halves at once; the marks go in any case.
  ed.pc.PauseUntilKey(kBoxMarkMs);
  screen.PutAttribute(index, attribute);
  for (int i = 0; i < 4; ++i) screen.PutCharacter(corners[i], saved[i]);
  ed.pc.PauseUntilKey(kBoxMarkMs);
}

void FontReturn(Editor& ed, const FontDescriptor& font) {
  EditorState& st = ed.st;
  if (!font.scrollsOnReturn) {
    st.cursorColumn = 1;
    // From row 18 the Y font steps to 21, its row limit, while row 19 stays. F-1 can step from 14
    // to 20, and RunFont pulls it back to 19 before the next key.
    if (st.cursorRow < font.returnThreshold) st.cursorRow = static_cast<int16_t>(st.cursorRow + font.lineStep);
    if (font.family == FontFamily::kOverlay) SyncCursor(ed);
    return;
  }
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  if (st.scrollingMode && st.cursorRow == font.rowLimit) {
    // The picture moves up by a line of letters; the next line is stamped on
    // the fresh blank rows at the bottom.
    for (int i = 0; i < font.height; ++i) {
      ScrollStep(ed);
      st.cursorRow = kLastCanvasRow;
      SyncCursorStep(ed);
      WriteWholeRow(ed, ' ');
    }
    // The row limit is not below the threshold in any scrolling font, so the step further down
    // doesn't move the cursor again after a scroll.
    st.cursorRow = font.rowLimit;
  }
  st.cursorColumn = 1;
  SyncCursorStep(ed);
  if (st.cursorRow < font.returnThreshold) st.cursorRow = static_cast<int16_t>(st.cursorRow + font.lineStep);
  SyncCursorStep(ed);
  st.bottomRowFilled = false;
}

void RunFont(Editor& ed, const FontDescriptor& font) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  pc.MoveCursor(1, kStripRow);
  pc.WriteDirect(font.banner);
  ed.letterFonts.boxRows = font.boxRows;
  ed.letterFonts.boxColumns = font.boxColumns;
  for (;;) {
    PullIntoLimits(ed, font);
    WriteCoordinates(ed);
    FontSync(ed, font);
    // At least one blink before each key, even one already waiting.
    do {
      BoxCursor(ed, ed.letterFonts.boxRows, ed.letterFonts.boxColumns, st.cellIndex);
    } while (!pc.KeyWaiting());
    // Repeated on each pass, so a changed selection is picked up before the next glyph.
    if (font.userCharacter) RebuildUserRuns(ed);
    KeyBegins(ed, StepGroup::Single());  // each glyph is a step
    const PcKey key = ReadKey(ed);
    if (key.extended()) {
      // The key may move the cursor anywhere; going round the loop again brings it back inside the
      // limits before the next blink.
      FKeyAndCursorTable(ed, key.scan());
      continue;
    }
    const uint8_t k = FoldKey(font, key.code());
    if (k == kKeyBackspace) break;
    switch (k) {
      case kKeyTab:
        // No colour form now: the next stamped cell carries the Bold form.
        BoldMode(ed);
        RedrawStatusLine(ed);
        break;
      case kKeyReturn: FontReturn(ed, font); break;
      case kKeySpace:
        // A letter font blanks the cells it passes, one column wide. An overlay font only moves on
        // and leaves the canvas as it is.
        if (font.family == FontFamily::kLetter) {
          StampLetterGlyph(ed, font, kBlankGlyph);
        } else {
          ++st.cursorColumn;
          SyncCursor(ed);
        }
        break;
      default:
        // Asked once for the whole glyph, before any cell is written, so a refused character can't
        // leave a half-drawn letter.
        if (font.userCharacter && !DrawableOrRefused(ed, UserCharacter(ed))) break;
        if (const Glyph* glyph = FindGlyph(font, k)) {
          if (font.family == FontFamily::kLetter) {
            StampLetterGlyph(ed, font, *glyph);
          } else {
            StampOverlayGlyph(ed, font, *glyph);
          }
        }
        break;
    }
  }
  RedrawCharacterStrip(ed);
}

}  // namespace ansireel

// The font loop: limits and the box cursor, the recorded bytes of a glyph,
// Tab, Return with and without scrolling, extended keys inside a font,
// glyphs wider than the room to column 80, and leaving with Backspace.
#include "letter_fonts/font_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cursor_and_overlay.h"
#include "core/editor_state.h"
#include "letter_fonts/font_descriptor.h"
#include "letter_fonts/font_test_support.h"
#include "pc/key_codes.h"
#include "support/session.h"
#include "system/cp437.h"

namespace ansireel::testing::fonts {
namespace {

// Character and attribute differ from what the fonts write with the start colours (attribute
// 0x07), so an untouched cell can be told from a written one, even from a written blank.
constexpr uint8_t kCanvas = '#';
constexpr uint8_t kCanvasAttribute = 0x1E;

// Throws on an unknown name, so a typing error in a case table ends the test with a message.
const FontDescriptor& Font(std::string_view name) {
  for (const FontDescriptor& font : AllFonts()) {
    if (font.name == name) return font;
  }
  throw std::runtime_error("no font " + std::string(name));
}

// Column and row count from 1, as the editor's cursor does.
Cell At(const TextScreen& screen, int column, int row) { return screen.GetCell(CellIndexOf(column, row)); }

// What a font left after `keys` (Backspace added) typed at (column, row) on
// a filled canvas.
struct FontRun {
  TextScreen screen;
  int column = 0;
  int row = 0;
  std::string art;  // after the opening
  EditorState st;
};

// Types the keys into one font on a filled canvas and returns copies, which outlive the editor
// made here. With `emitted` the art file is told that the current mode and colours are already in
// force, so the first glyph's art holds no colour sequence and the expected strings stay short.
FontRun RunKeys(std::string_view font_name, const std::string& keys, int column = 10, int row = 5,
                bool emitted = true) {
  // Backspace leaves the font; with it at the end of the script RunFont comes back to the test.
  RecordingEditor rec(keys + " Backspace");
  Editor& ed = *rec.ed;
  FillCanvas(ed.pc.screen(), kCanvas, kCanvasAttribute);
  ed.st.cursorColumn = static_cast<int16_t>(column);
  ed.st.cursorRow = static_cast<int16_t>(row);
  if (emitted) {
    // Copies the editor's present settings into the bookkeeping, so nothing appears to have
    // changed when the first glyph is recorded.
    ResumeArt(ed, [&](ArtBookkeeping& kept) {
      kept.lastEmittedMode = ed.st.emitMode;
      kept.lastEmittedForeground = ed.st.foreground;
      kept.lastEmittedBackground = ed.st.background;
    });
  }
  RunFont(ed, Font(font_name));
  return {ed.pc.screen(), ed.st.cursorColumn, ed.st.cursorRow, rec.ArtAfterOpening(), ed.st};
}

// A cursor position on entry, where the limits move it, and the box that results. For O, entering
// at (80,23) gives (76,21), and the box reaches 3 columns right and 2 rows down, to (79,23).
struct BoxCase {
  const char* font;
  int start_column, start_row;  // the cursor on entry
  int column, row;              // after the limits
  int right, bottom;            // the box's far corner
};

TEST(FontLoop, LimitsPullTheCursorInAndTheBoxMarksTheGlyphCorners) {
  // The last case starts inside the limits and must not be moved: (5,3) stays (5,3).
  const BoxCase cases[] = {
      {"O", 80, 23, 76, 21, 79, 23},   {"N", 80, 23, 77, 21, 79, 23}, {"K", 80, 23, 73, 19, 79, 23},
      {"F-5", 80, 23, 74, 17, 80, 23}, {"O", 5, 3, 5, 3, 8, 5},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " from " + std::to_string(c.start_column) + "," + std::to_string(c.start_row));
    // The wait leaves the font without a key for a while, so the box is shown and taken away
    // before Backspace arrives.
    WatchedEditor w("wait 150 Backspace");
    Editor& ed = *w.ed;
    FillCanvas(ed.pc.screen(), kCanvas, kCanvasAttribute);
    // A copy taken before the font opens. It also holds the old row 25, which is needed below to
    // check that the strip comes back.
    const TextScreen before = ed.pc.screen();
    ed.st.cursorColumn = static_cast<int16_t>(c.start_column);
    ed.st.cursorRow = static_cast<int16_t>(c.start_row);
    const FontDescriptor& font = Font(c.font);
    RunFont(ed, font);

    // Pages 0 and 1 are read below: the page at the first pause, with the marks, and at the
    // second, with the canvas restored.
    ASSERT_GE(w.pages.size(), 2u);
    const TextScreen& marked = w.pages[0];
    EXPECT_EQ(At(marked, c.column, c.row), (Cell{218, kCanvasAttribute + 1}));  // ┌, its attribute + 1
    EXPECT_EQ(At(marked, c.right, c.row), (Cell{191, kCanvasAttribute}));       // ┐
    EXPECT_EQ(At(marked, c.column, c.bottom), (Cell{192, kCanvasAttribute}));   // └
    EXPECT_EQ(At(marked, c.right, c.bottom), (Cell{217, kCanvasAttribute}));    // ┘
    int changed = 0;
    // Counts the changed cells on rows 1 to 23; the bound is the first cell of row 24. Exactly
    // four means that the corners alone are marked and nothing is drawn between them.
    for (int i = 0; i < CellIndexOf(1, 24); ++i) changed += marked.GetCell(i) != before.GetCell(i);
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(marked.RowText(25).substr(0, font.banner.size()), font.banner);
    // The banner covers just its own length; the rest of row 25 keeps what it showed before.
    EXPECT_EQ(marked.RowText(25).substr(font.banner.size()), before.RowText(25).substr(font.banner.size()));
    EXPECT_TRUE(SameCanvas(w.pages[1], before)) << "the marks are taken away after each blink";

    // Backspace: the strip is back, the cursor stays where the limits put it.
    EXPECT_EQ(ed.pc.screen().RowText(25), before.RowText(25));
    EXPECT_EQ(ed.st.cursorColumn, c.column);
    EXPECT_EQ(ed.st.cursorRow, c.row);
    // The status row shows column and row from its 30th cell on, each followed by two blanks, such
    // as "76  21  " in the first case.
    const std::string coordinates = std::to_string(c.column) + "  " + std::to_string(c.row) + "  ";
    EXPECT_EQ(ed.pc.screen().RowText(24).substr(29, coordinates.size()), coordinates);
    // The marks go to the screen alone: without a glyph, the art file gets nothing after its
    // opening.
    EXPECT_EQ(w.ArtAfterOpening(), "");
  }
}

// Both keys are ready from the start, yet each still gets a full blink, which makes two pauses per
// key.
TEST(FontLoop, TheBoxBlinksOnceBeforeEveryKeyEvenOneAlreadyWaiting) {
  WatchedEditor w("\"A\" Backspace");
  Editor& ed = *w.ed;
  FillCanvas(ed.pc.screen(), kCanvas, kCanvasAttribute);
  ed.st.cursorColumn = 10;
  ed.st.cursorRow = 5;
  RunFont(ed, Font("O"));
  ASSERT_EQ(w.pages.size(), 4u) << "one marked and one restored page for each of the two keys";
  EXPECT_EQ(At(w.pages[0], 10, 5).character, 218);  // before A
  EXPECT_EQ(At(w.pages[1], 10, 5).character, kCanvas);
  // The box has moved with the cursor: 'A' in the O font advances 4, from column 10 to 14.
  EXPECT_EQ(At(w.pages[2], 14, 5).character, 218);  // before Backspace, after the advance
  EXPECT_EQ(At(w.pages[3], 14, 5).character, kCanvas);
}

// Each of the three rows begins with its own position and ends with its written blank. Afterwards
// the cursor is back on the top row, but no sequence for that is recorded here.
TEST(FontLoop, OFontARecordsOnePositionPerRow) {
  const FontRun run = RunKeys("O", "\"A\"");
  EXPECT_EQ(run.art,
            "\x1B[05;10H\xB7\xC4\xB7 "
            "\x1B[06;10H\xBA\xC4\xBA "
            "\x1B[07;10H\xBD \xD3 ");
  EXPECT_EQ(run.column, 14);
  EXPECT_EQ(run.row, 5);
}

// Tab changes the mode in the editor only; the colour sequence waits for the next glyph and then
// appears once, right after its first position. On the screen bold adds the bright bit, so 0x07
// becomes 0x0F.
TEST(FontLoop, TabRecordsNothingButTheNextGlyphCarriesTheBoldForm) {
  EXPECT_EQ(RunKeys("O", "Tab").art, "");
  const FontRun run = RunKeys("O", "Tab \"1\"");
  EXPECT_EQ(run.art,
            "\x1B[05;10H\x1B[1;37;40m\xB7 "
            "\x1B[06;10H\xBA "
            "\x1B[07;10H\xD0 ");
  EXPECT_EQ(run.st.attributeMode, kModeBold);
  EXPECT_EQ(run.st.attributeText.str(), "BOLD");
  EXPECT_EQ(At(run.screen, 10, 5).attribute, 0x0F);
}

// The row where Return is pressed and the mode, then the row expected afterwards and the number of
// rows the picture scrolls.
struct ReturnCase {
  const char* font;
  int row;
  bool scrolling;
  int row_after;
  int scrolls;
};

TEST(FontLoop, ReturnStartsANewLineOrScrollsAtTheRowLimit) {
  // The step depends on the font: O goes down 3 rows (10 to 13), F-5 goes down 8 (8 to 16). Too
  // close to the bottom the row stays, as with F-5 at 9, but the column still returns to 1. O at
  // its limit in scrolling mode stays on 21 and moves the picture up 3.
  const ReturnCase cases[] = {
      {"O", 10, false, 13, 0},       {"O", 10, true, 13, 0},
      {"O", 21, false, 21, 0},       {"O", 21, true, 21, 3},
      {"V", 20, false, 22, 0},       {"V", 21, false, 21, 0},
      {"V", 22, false, 22, 0},       {"V", 22, true, 22, 2},
      {"G", 12, false, 18, 0},       {"G", 13, false, 13, 0},
      {"G", 19, true, 19, 0},        {"F-1", 14, false, 19, 0},  // one row past the limit, pulled back at once
      {"F-5", 8, false, 16, 0},      {"F-5", 9, false, 9, 0},
      {"F-7_F-8", 11, false, 17, 0}, {"F-7_F-8", 12, false, 12, 0},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " row " + std::to_string(c.row) + (c.scrolling ? " scrolling" : ""));
    RecordingEditor rec("Return Backspace");
    Editor& ed = *rec.ed;
    FillCanvas(ed.pc.screen(), kCanvas, kCanvasAttribute);
    // A marker on the cursor's row shows how far the picture moved: with 3 scrolls the 'M' from
    // row 21 is found on row 18.
    ed.pc.PutCell(CellIndexOf(1, c.row), 'M', kCanvasAttribute);
    ed.st.scrollingMode = c.scrolling;
    ed.st.cursorColumn = 30;
    ed.st.cursorRow = static_cast<int16_t>(c.row);
    RunFont(ed, Font(c.font));
    EXPECT_EQ(ed.st.cursorColumn, 1);
    EXPECT_EQ(ed.st.cursorRow, c.row_after);
    // The count stands at 23 when nothing has scrolled.
    EXPECT_EQ(ed.st.scrollCount, 23 + c.scrolls);
    EXPECT_EQ(At(ed.pc.screen(), 1, c.row - c.scrolls).character, 'M') << "the picture moves up by the scrolls";
    // The rows that came in at the bottom, 21 to 23 after 3 scrolls, must be blank and not filled
    // canvas. Without scrolls the loop does not run.
    for (int row = 24 - c.scrolls; row <= 23; ++row) {
      EXPECT_EQ(ed.pc.screen().RowText(row), std::string(80, ' ')) << "fresh row " << row;
    }
  }
}

TEST(FontLoop, CharacterKeysInsideAFontBringTheStripBackAndChangeTheUserCharacter) {
  WatchedEditor w("\"I\" F9 Right \"I\" wait 150 Backspace");
  Editor& ed = *w.ed;
  ed.st.cursorColumn = 10;
  ed.st.cursorRow = 5;
  const uint8_t first = 176;  // the selected character at start-up
  RunFont(ed, Font("F-7_F-8"));
  const TextScreen& screen = ed.pc.screen();
  for (int row = 5; row <= 9; ++row) {
    EXPECT_EQ(At(screen, 10, row).character, first);
    EXPECT_EQ(At(screen, 11, row).character, first);
    EXPECT_EQ(At(screen, 12, row).character, ' ');  // the advance's empty column, and Right's
    EXPECT_EQ(At(screen, 13, row).character, ' ');
    EXPECT_EQ(At(screen, 14, row).character, first - 1);
    EXPECT_EQ(At(screen, 15, row).character, first - 1);
  }
  ASSERT_FALSE(w.pages.empty());
  EXPECT_EQ(w.pages.back().RowText(25), screen.RowText(25)) << "F-9 has already put the strip back";
  // The strip shows the selected character at column 41, so it must follow the change too.
  EXPECT_EQ(At(screen, 41, 25).character, first - 1);
}

TEST(FontLoop, KeysWithoutGlyphsAndTheCaseRule) {
  // Nothing stamped, the cursor where it was.
  for (const auto& [font, key] : std::vector<std::pair<const char*, const char*>>{
           {"V", "\"-\""}, {"L", "\",\""}, {"K", "\"1\""}, {"K", "\".\""}, {"O", "\"!\""}, {"F-2", "byte:200"}}) {
    SCOPED_TRACE(std::string(font) + " " + key);
    const FontRun run = RunKeys(font, key);
    EXPECT_EQ(run.art, "");
    EXPECT_EQ(run.column, 10);
  }
  // Fonts without lowercase draw the capital instead: 'm' in Y looks like 'M' and takes its
  // advance of 6, from column 10 to 16. V has both cases, and its 'm' advances 4 where 'M'
  // advances 5.
  EXPECT_TRUE(SameCanvas(RunKeys("Y", "\"m\"").screen, RunKeys("Y", "\"M\"").screen));
  EXPECT_TRUE(SameCanvas(RunKeys("K", "\"w\"").screen, RunKeys("K", "\"W\"").screen));
  EXPECT_EQ(RunKeys("Y", "\"m\"").column, 16);
  EXPECT_FALSE(SameCanvas(RunKeys("V", "\"m\"").screen, RunKeys("V", "\"M\"").screen));
  EXPECT_EQ(RunKeys("V", "\"m\"").column, 14);
}

// In a letter font Space writes a blank on each of the glyph's rows, replacing the canvas. In an
// overlay font the column keeps its contents and the cursor just moves on: 10 + 1 for Space + 4
// for the '1' gives 15.
TEST(FontLoop, SpaceIsABlankColumnInLetterFontsAndASkipInOverlayFonts) {
  const FontRun letter = RunKeys("O", "Space");
  EXPECT_EQ(letter.art, "\x1B[05;10H \x1B[06;10H \x1B[07;10H ");
  for (int row = 5; row <= 7; ++row) EXPECT_EQ(At(letter.screen, 10, row), (Cell{' ', 0x07}));
  EXPECT_EQ(letter.column, 11);

  const FontRun overlay = RunKeys("F-2", "Space \"1\"");
  EXPECT_EQ(At(overlay.screen, 10, 5), (Cell{kCanvas, kCanvasAttribute}));
  EXPECT_EQ(At(overlay.screen, 11, 5).character, 219);
  EXPECT_EQ(overlay.column, 15);
}

TEST(FontLoop, GlyphsWiderThanTheRoomWrapIntoTheNextRow) {
  // Y font M at the column limit: each row's blank sixth cell follows column
  // 80 in the art file and lands at the start of the next row.
  const FontRun y = RunKeys("Y", "\"M\"", 80, 5);
  EXPECT_EQ(y.art,
            "\x1B[05;76H\xDC\xDC\xDC\xDC\xDC "
            "\x1B[06;76H\xDB \xDB \xDB "
            "\x1B[07;76H\xDB \xDB \xDB ");
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(At(y.screen, 1, row), (Cell{' ', 0x07})) << row;
  EXPECT_EQ(At(y.screen, 1, 5), (Cell{kCanvas, kCanvasAttribute}));
  EXPECT_TRUE(SameCanvas(Replay(
                             [] {
                               TextScreen s;
                               FillCanvas(s, kCanvas, kCanvasAttribute);
                               return s;
                             }(),
                             y.art),
                         y.screen));

  // F-6 T at the column limit: the top bar's last cell wraps to (1,6); the
  // stroke of the second row that starts right of column 80 goes to (1,7),
  // on the screen and in the art file alike.
  const FontRun t = RunKeys("F-6", "\"T\"", 80, 5);
  EXPECT_EQ(At(t.screen, 1, 6).character, 219);
  EXPECT_EQ(At(t.screen, 1, 7).character, 219);
  // The stroke must not be pulled back to the right edge, so these cells still show the canvas.
  EXPECT_EQ(At(t.screen, 79, 6), (Cell{kCanvas, kCanvasAttribute}));
  EXPECT_EQ(At(t.screen, 80, 6), (Cell{kCanvas, kCanvasAttribute}));
  // The position is recorded already wrapped, as row 7 column 1, and not as column 81 of row 6.
  EXPECT_EQ(t.art.find(";81H"), std::string::npos);
  EXPECT_NE(t.art.find("\x1B[07;01H\xDB"), std::string::npos);
  TextScreen canvas;
  FillCanvas(canvas, kCanvas, kCanvasAttribute);
  EXPECT_TRUE(SameCanvas(Replay(canvas, t.art), t.screen));
}

// Goes through the main loop with real font keys. After Backspace the 'z' is an ordinary character
// again, placed where the glyph's advance left the cursor, at column 5.
TEST(FontLoop, FontKeysOpenTheirFontsFromTheMainLoop) {
  Session s;
  const SessionRun o = s.Run("Alt-U \"A\" Backspace \"z\"");
  EXPECT_EQ(Cp437ToUtf8(o.final_screen.RowText(1).substr(0, 6)), "╖─╖ z ");
  EXPECT_EQ(Cp437ToUtf8(o.final_screen.RowText(2).substr(0, 5)), "║─║  ");
  EXPECT_EQ(Cp437ToUtf8(o.final_screen.RowText(3).substr(0, 5)), "╜ ╙  ");
  // Unlike the runs above, this one starts a new art file, so clearing the screen and the full
  // colour sequence come first. Only the beginning is compared.
  const std::string glyph =
      "\x1B[2J\x1B[01;01H\x1B[0;37;40m\xB7\xC4\xB7 \x1B[02;01H\xBA\xC4\xBA \x1B[03;01H\xBD \xD3 \x1B[01;05H";
  EXPECT_EQ(o.art.substr(0, glyph.size()), glyph);

  Session user;
  const SessionRun f8 = user.Run("Alt-F8 \"1\" Backspace");
  // Cells are cut before the conversion, while one byte is still one cell. Alt-F8 opens the
  // user-character font, whose '1' is two cells wide on five rows.
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cp437ToUtf8(f8.final_screen.RowText(row).substr(0, 3)), "░░ ");
}

}  // namespace
}  // namespace ansireel::testing::fonts

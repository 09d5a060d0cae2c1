#include "draw/half_block.h"

#include <gtest/gtest.h>

#include "core/cursor_and_overlay.h"
#include "draw/draw_support.h"
#include "editor/features.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// An editor in half-block mode from (column, row) with the pen in
// `foreground` on black; `keys` are played inside the mode, which they
// must leave.
struct HalfBlockRun {
  HalfBlockRun(int column, int row, int foreground, const std::string& keys) : r(keys) {
    EditorState& st = r.ed->st;
    st.cursorColumn = static_cast<int16_t>(column);
    st.cursorRow = static_cast<int16_t>(row);
    st.foreground = static_cast<int16_t>(foreground);
    SyncCursorStep(*r.ed);
    HalfBlockMode(*r.ed);
  }
  Cell At(int column, int row) const { return r.pc->GetCell(CellIndexOf(column, row)); }
  RecordingEditor r;
};

TEST(HalfBlock, PenMovesWithoutDrawingWhenDrawModeIsOff) {
  HalfBlockRun run(10, 5, 7, "Down Backspace");
  EXPECT_EQ(run.r.ArtAfterOpening(), "\x1B[06;10H");
  EXPECT_EQ(run.r.ed->st.cursorRow, 6);
  EXPECT_EQ(run.r.ed->drawing.halfBlockPhase, 2);
  EXPECT_EQ(run.At(10, 6).character, ' ');
}

TEST(HalfBlock, RedPenWalkingDown) {
  HalfBlockRun run(10, 5, 1, std::string(kDrawOn) + "Down Down Down Backspace");
  EXPECT_EQ(Rect(run.r.pc->screen(), 10, 5, 10, 7), " \n█\n▀\n");
  // First ▀ at (10,6), completed to a plain █ in the same colour, then ▀
  // at (10,7). Every step records its cell, and the plain writes their own
  // position again.
  EXPECT_EQ(run.r.ArtAfterOpening(), Cp("\x1B[06;10H\x1B[06;10H\x1B[0;31;40m▀"
                                        "\x1B[06;10H\x1B[06;10H█"
                                        "\x1B[07;10H") +
                                         kBreak + Cp("\x1B[07;10H▀"));
  EXPECT_EQ(run.At(10, 6).attribute, 0x04);
  EXPECT_EQ(run.At(10, 7).attribute, 0x04);
}

TEST(HalfBlock, BluePenEnteringRedBlockKeepsTheLowerHalfRed) {
  // A red █ at (10,6); back up to (10,5) without drawing; then blue, Down.
  HalfBlockRun run(10, 5, 1, std::string(kDrawOn) + "Down Down" + kDrawOff + "Up Up" + kDrawOn + "F8*3 Down Backspace");
  EXPECT_EQ(run.At(10, 6), (Cell{223, 0x41}));  // ▀ blue over red
  const std::string art = run.r.ArtAfterOpening();
  const std::string tail = "\x1B[06;10H\x1B[34;41m\xDF\x1B[34;40m";
  ASSERT_GE(art.size(), tail.size());
  EXPECT_EQ(art.substr(art.size() - tail.size()), tail);
  EXPECT_EQ(run.r.pc->Con().Attribute(), 0x01) << "the display is back in the pen colours";
}

// After a colour variant the art file is in the pen colours; a pen changed
// back to the colours of the last colour form must still send its form.
TEST(HalfBlock, PlainWriteAfterAVariantCarriesItsColours) {
  RecordingEditor r(std::string(kDrawOn) + "Down F8*3 Right Backspace");
  Editor& ed = *r.ed;
  ResumeArt(ed, [](ArtBookkeeping& kept) { kept.lastEmittedForeground = 7; });  // white on black was the last form
  ed.st.foreground = 4;
  ed.st.cursorColumn = 10;
  ed.st.cursorRow = 5;
  SyncCursorStep(ed);
  r.pc->PutCell(CellIndexOf(10, 6), 219, 0x04);  // red █
  HalfBlockMode(ed);
  EXPECT_EQ(r.ArtAfterOpening(),
            "\x1B[06;10H\x1B[34;41m\xDF\x1B[34;40m\x1B[06;11H\x1B[06;11H\x1B[0;37;40m" + kBreak + "\xDF");
  EXPECT_EQ(r.pc->GetCell(CellIndexOf(11, 6)), (Cell{223, 0x07}));
}

TEST(HalfBlock, MergeKeepsTheOtherHalfsColour) {
  struct Case {
    uint8_t in_cell;
    uint8_t cell_attribute;  // PC order
    uint8_t y;
    Cell result;
    const char* art;
  };
  // Pen: blue (ANSI 4) on black, Normal.
  // clang-format off
  const Case cases[] = {
      {219, 0x04, 220, {220, 0x41}, "\x1B[34;41m\xDC\x1B[34;40m"},  // █ red: ▄ blue over red
      {219, 0x01, 223, {219, 0x01}, "\x1B[0;34;40m\xDB"},           // █ blue: stays whole
      {219, 0x09, 223, {223, 0x11}, "\x1B[34;44m\xDF\x1B[34;40m"},  // █ bold blue: another pen
      {220, 0x24, 220, {220, 0x21}, "\x1B[34;42m\xDC\x1B[34;40m"},  // ▄ red on green, ▄: green stays above
      {220, 0x24, 223, {223, 0x41}, "\x1B[34;41m\xDF\x1B[34;40m"},  // ▄ red, ▀: red stays below
      {223, 0x24, 220, {220, 0x41}, "\x1B[34;41m\xDC\x1B[34;40m"},  // ▀ red, ▄: red stays above
      {223, 0x24, 223, {223, 0x21}, "\x1B[34;42m\xDF\x1B[34;40m"},  // ▀ red on green, ▀
      {223, 0x04, 219, {219, 0x41}, "\x1B[34;41m\xDB\x1B[34;40m"},  // █ over ▀ red
      {223, 0x01, 219, {219, 0x01}, "\x1B[0;34;40m\xDB"},           // █ over ▀ blue: plain
      {'x', 0x24, 223, {223, 0x01}, "\x1B[0;34;40m\xDF"},           // anything else: plain
  };
  // clang-format on
  for (const Case& c : cases) {
    RecordingEditor r;
    Editor& ed = *r.ed;
    ed.st.foreground = 4;
    ed.st.cursorColumn = 5;
    ed.st.cursorRow = 3;
    ResumeArt(ed, [](ArtBookkeeping& kept) {
      kept.lastWrittenColumn = 4;  // so a plain write needs no position
      kept.lastWrittenRow = 3;
    });
    SyncCursorStep(ed);
    r.pc->PutCell(CellIndexOf(5, 3), c.in_cell, c.cell_attribute);
    MergeHalfBlock(ed, c.y, c.in_cell, c.cell_attribute);
    EXPECT_EQ(r.pc->GetCell(CellIndexOf(5, 3)), c.result) << int(c.in_cell) << " " << int(c.y);
    EXPECT_EQ(r.ArtAfterOpening(), c.art) << int(c.in_cell) << " " << int(c.y);
  }
}

TEST(HalfBlock, BordersRefuseMovesInBothPhases) {
  struct Case {
    int column, row;
    const char* keys;
    const char* art;
    int end_column, end_row, phase;
  };
  // Draw mode off, so each accepted move records only its cursor position.
  // Alt-Z with Left or Right flips the phase on a border row.
  const Case cases[] = {
      {1, 1, "Up Left Home End PgUp", "", 1, 1, 1},
      {1, 1, "Alt-Z Right Up Home PgUp", "\x1B[01;02H", 2, 1, 2},
      {80, 23, "Down Right PgDn PgUp", "", 80, 23, 1},
      {80, 23, "Alt-Z Left Down End PgDn", "\x1B[23;79H", 79, 23, 2},
  };
  for (const Case& c : cases) {
    HalfBlockRun run(c.column, c.row, 7, std::string(c.keys) + " Backspace");
    EXPECT_EQ(run.r.ArtAfterOpening(), c.art) << c.keys;
    EXPECT_EQ(run.r.ed->st.cursorColumn, c.end_column) << c.keys;
    EXPECT_EQ(run.r.ed->st.cursorRow, c.end_row) << c.keys;
    EXPECT_EQ(run.r.ed->drawing.halfBlockPhase, c.phase) << c.keys;
  }
}

TEST(HalfBlock, ZigzagAlternatesHalvesAndIsClearedOnLeaving) {
  HalfBlockRun run(10, 5, 7, std::string(kDrawOn) + "Alt-Z Right*5 Alt-X");
  EXPECT_EQ(Rect(run.r.pc->screen(), 11, 5, 15, 5), "▄▀▄▀▄\n");
  EXPECT_EQ(run.r.ed->drawing.halfBlockPhase, 2);
  EXPECT_FALSE(run.r.ed->drawing.zigzag);
}

TEST(HalfBlock, HardWriteWritesPlainlyOnlyInDrawMode) {
  // A red █ below the pen; the white pen writes ▀ over it plainly.
  RecordingEditor r(std::string("Delete") + kDrawOn + "Down Backspace");
  Editor& ed = *r.ed;
  ed.st.cursorColumn = 10;
  ed.st.cursorRow = 5;
  SyncCursorStep(ed);
  r.pc->PutCell(CellIndexOf(10, 6), 219, 0x04);
  HalfBlockMode(ed);
  EXPECT_EQ(r.pc->GetCell(CellIndexOf(10, 6)), (Cell{223, 0x07}));
  EXPECT_FALSE(ed.st.hardWrite) << "leaving clears it";

  RecordingEditor off("Delete Down Backspace");
  off.ed->st.cursorColumn = 10;
  off.ed->st.cursorRow = 5;
  SyncCursorStep(*off.ed);
  off.pc->PutCell(CellIndexOf(10, 6), 219, 0x04);
  HalfBlockMode(*off.ed);
  EXPECT_EQ(off.pc->GetCell(CellIndexOf(10, 6)), (Cell{219, 0x04}));
  EXPECT_EQ(off.ArtAfterOpening(), "\x1B[06;10H");
}

TEST(HalfBlock, HardWriteShowsItsTextOnTheStatusLine) {
  Session s;
  const SessionRun run = s.Run("Alt-X Delete dump on.dump Delete dump off.dump Backspace");
  const TextScreen on = PageFromDump(*s.dir.Read("on.dump"));
  const TextScreen off = PageFromDump(*s.dir.Read("off.dump"));
  EXPECT_EQ(Rect(on, 64, 24, 79, 24), "HARD WRITE ▀▄▀▄▀\n");
  EXPECT_EQ(Rect(off, 64, 24, 79, 24), "DRAW IS OFF ░▒▓█\n");
}

TEST(HalfBlock, TabMakesTheNextColourVariantBold) {
  RecordingEditor r(std::string(kDrawOn) + "Tab Down Backspace");
  Editor& ed = *r.ed;
  ed.st.foreground = 2;
  ed.st.cursorColumn = 10;
  ed.st.cursorRow = 5;
  SyncCursorStep(ed);
  r.pc->PutCell(CellIndexOf(10, 6), 219, 0x04);  // red █
  HalfBlockMode(ed);
  EXPECT_EQ(ed.st.attributeText.str(), "BOLD");
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[06;10H\x1B[1;32;41m\xDF\x1B[32;40m");
  EXPECT_EQ(r.pc->GetCell(CellIndexOf(10, 6)), (Cell{223, 0x4A}));  // bright green over red
  EXPECT_EQ(Rect(r.pc->screen(), 46, 24, 56, 24), "ATTR = BOLD\n");
}

TEST(HalfBlock, EscWarnsForOneSecondAndTheModeGoesOn) {
  Session s;
  const SessionRun run = s.Run("Alt-X Esc dump warned.dump Down Backspace");
  const TextScreen warned = PageFromDump(*s.dir.Read("warned.dump"));
  const std::string warning = "      You must EXIT Half-Block mode by Pressing   BACKSPACE     ";
  // The coordinates (columns 30-36) are written over it by the next pass.
  EXPECT_EQ(Rect(warned, 1, 24, 29, 24), warning.substr(0, 29) + "\n");
  EXPECT_EQ(Rect(warned, 37, 24, 64, 24), warning.substr(36) + "\n");
  EXPECT_EQ(Recorded(run.art), "\x1B[02;01H") << "Down still moves the pen";
  EXPECT_EQ(Rect(run.final_screen, 1, 24, 6, 24), " BC = \n") << "leaving redraws the status line";
}

}  // namespace
}  // namespace ansireel::testing

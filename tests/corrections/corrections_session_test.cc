// The corrections in whole runs: each kind of step undone and redone gives
// the canvas back exactly, and the art file, corrections included, replays
// to the canvas.
#include <gtest/gtest.h>

#include <string>

#include "colour/colour_support.h"
#include "draw/draw_support.h"
#include "corrections/reverse_video.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// The run has to come first, since the dump is a file its script writes into the session's own
// directory. A dump that is not there is passed on as an empty string.
TextScreen Dumped(const Session& s, const std::string& name) { return PageFromDump(s.dir.Read(name).value_or("")); }

// The second row carries a colour sequence, so that undoing the load has attributes to put back as
// well as characters.
const std::string kLoaded = "loaded text\r\n\x1B[1;33;44m  in colours\r\n";

struct StepCase {
  const char* kind;
  std::string setup;   // played first, not undone
  std::string action;  // the step
};

std::vector<StepCase> StepCases() {
  // Each cell of the filled canvas differs from its neighbours: one column on adds 1 and one row
  // down adds 7 to the character, modulo 43. A cell put back one place off therefore shows in the
  // comparison, which a blank canvas would hide.
  const std::string filled = FilledCanvas();  // cursor at column 8, row 13
  return {
      {"typed characters on one row", filled, "\"hello\""},
      {"a row of the selected character", filled + SelectKeys(205), "Alt-1"},
      {"a row copy", filled, "Alt-2"},
      {"a run of 20", filled, "Shift-F2"},
      {"Insert", filled, "Insert"},
      {"a recoloured cell", filled + "F6", "Shift-Tab"},
      {"the second glyph of a font", filled + "Alt-Y \"A\"", "\"B\" Backspace"},
      {"a whole-screen fill", filled, "Alt-W \"y\" Return"},
      {"a random fill", filled, "Alt-N \"y\" \"r\""},
      {"a half-block stroke", filled + "Alt-X",
       std::string(kDrawOn) + "Right Right Down Left" + kDrawOff + "Backspace"},
      {"a draw-mode stroke", filled + SelectKeys(196), std::string(kDrawOn) + "Right Right Down Down Left" + kDrawOff},
      {"a text load", filled, "Alt-T \"y\" \"IN.TXT\" Return"},
      {"Alt-Q, on the screen only", filled, "Alt-Q"},
      {"a paste", filled + "Block Right*4 Down*2 Block \"c\" Up*5 Left*6", "Paste"},
      {"a flood fill", "\"#####\" Down*3 F6 F8", "Flood"},
      {"a block erased", filled + "F6", "Block Right*6 Down*3 Block \"x\""},
      {"a block filled", filled, "Block Left*6 Up*3 Block \"F\""},
      {"a block moved", filled, "Block Right*6 Down*3 Block \"m\" Up*9 Left*5 Return"},
  };
}

// One run dumps the page on both sides of the step and then undoes it, so its last screen must
// equal the first dump. A second run plays the same keys with Undo Redo, and its last screen must
// equal the second dump of the first run.
TEST(Corrections, UndoAndRedoOfEachKindOfStepGiveTheCanvasBackAndReplay) {
  for (const StepCase& c : StepCases()) {
    SCOPED_TRACE(c.kind);
    Session undone;
    undone.dir.Write("IN.TXT", kLoaded);
    const SessionRun run = undone.Run(c.setup + "\ndump before.dump\n" + c.action + "\ndump after.dump\nUndo\n");
    // These scripts stop without leaving the editor, and a run whose input just ends reports
    // status 3, not 0.
    ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
    const TextScreen before = Dumped(undone, "before.dump");
    const TextScreen after = Dumped(undone, "after.dump");
    // Without this check a step that did nothing would pass, because undoing nothing also gives
    // the first dump back.
    EXPECT_NE(PageDiff(before, after, 1, 23), "") << "the step changes nothing";
    // Only rows 1 to 23 are compared. They are the canvas; row 24 holds the status line, which
    // follows the cursor and the settings.
    EXPECT_EQ(PageDiff(run.final_screen, before, 1, 23), "");
    EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "");

    Session redone;
    // Each session has a directory of its own, so the file to load is written again.
    redone.dir.Write("IN.TXT", kLoaded);
    const SessionRun again = redone.Run(c.setup + "\n" + c.action + "\nUndo Redo\n");
    EXPECT_EQ(PageDiff(again.final_screen, after, 1, 23), "");
    EXPECT_EQ(PageDiff(Replay(again.art), again.final_screen, 1, 23), "");
  }
}

struct GroupCase {
  const char* what;
  std::string keys;
  std::string rows_1_and_2;  // after the keys and one Undo
};

// Each expected pair of rows follows from where the cursor stands. In "ab" Left "c" the c
// overwrites the b at column 2, and Undo brings back only the b, leaving "ab". An undo does not
// move the cursor back: after "ab" Undo it is still at column 3, so the x typed next lands there
// and the row reads "  x".
TEST(Corrections, WhatOneUndoTakesBack) {
  const GroupCase cases[] = {
      {"typing on one row is one step", "\"abc\" Undo", Row() + Row()},
      {"a new row is a new step", "\"ab\" Return \"cd\" Undo", Row("ab") + Row()},
      {"a key between ends the typing", "\"ab\" Left \"c\" Undo", Row("ab") + Row()},
      {"typing after an undo is its own step", "\"ab\" Undo \"x\" Undo", Row() + Row()},
      {"undo twice, redo once", "\"ab\" Return \"cd\" Undo Undo Redo", Row("ab") + Row()},
      {"a new change clears the redo", "\"ab\" Undo \"x\" Redo", Row("  x") + Row()},
      {"one stroke is one step",
       SelectKeys(65) + kDrawOn + "Right Right" + kDrawOff + "wait 100 scrolllock on wait 100 Down" + kDrawOff + "Undo",
       Row("AA") + Row()},
      {"with ScrollLock on the keys do nothing", std::string("\"ab\"") + kDrawOn + "Undo" + kDrawOff,
       Row("ab") + Row()},
  };
  for (const GroupCase& c : cases) {
    Session s;
    const SessionRun run = s.Run(c.keys);
    EXPECT_EQ(ScreenText(run.final_screen, 1, 2), c.rows_1_and_2) << c.what;
    EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "") << c.what;
  }
}

// Only the cells that change are written, each after a cursor position
// where it does not follow the last one, with colour forms where the
// colours change; the first of them sets both, whatever was written before.
TEST(Corrections, TheArtFileGetsTheChangedCellsInRowOrder) {
  struct Case {
    const char* keys;
    std::string recorded_after_typing;
  } const cases[] = {
      {"Undo", "\x1B[01;01H\x1B[0;37;40m  "},
      {"Undo Redo", "\x1B[01;01H\x1B[0;37;40m  \x1B[01;01H" + kBreak + "\x1B[0;37;40mab"},
      {"Flood", "\x1B[01;03H\x1B[0;37;40m\xB0\xB0\xB0"},
  };
  // The expected bytes are compared as the start of what follows the typing. Undo, for example,
  // goes to column 1 of row 1, sets the colours and writes two blanks; the second blank needs no
  // position because it follows the first.
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(std::string("\"ab\" ") + c.keys);
    const std::string recorded = Recorded(run.art);
    const std::string typed = "\x1B[01;01H\x1B[0;37;40mab";
    // This has to be an ASSERT: if the typing were recorded differently, the substr below could
    // start past the end of the string and throw.
    ASSERT_EQ(recorded.substr(0, typed.size()), typed) << c.keys;
    EXPECT_EQ(recorded.substr(typed.size(), c.recorded_after_typing.size()), c.recorded_after_typing) << c.keys;
  }
}

TEST(Corrections, ABlinkingCellIsWrittenWithItsBlink) {
  Session s;
  // The loader counts the bytes of the colour sequence as columns.
  s.dir.Write("IN.TXT", "\x1B[5;1;32mA\r\n");
  // The sequence is nine bytes long and takes columns 1 to 9, so the A lands in column 10. Its
  // attribute 0x8A is the blink bit 0x80 plus bright green 0x0A on black.
  const SessionRun run = s.Run("Alt-T \"y\" \"IN.TXT\" Return Undo Redo");
  ASSERT_EQ(run.final_screen.GetCell(CellIndexOf(10, 1)), (Cell{'A', 0x8A}));
  // The undo writes a plain blank at column 10, and the redo returns there with the A. The blink
  // comes in a second colour sequence after the one for bright green on black.
  EXPECT_EQ(Recorded(run.art), "\x1B[01;10H\x1B[0;37;40m \x1B[01;10H\x1B[1;32;40m\x1B[32;40;5mA");
  EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "");
}

// Return on row 23 scrolls the canvas, so the x moves up to row 22. Steps hold cell positions, and
// after a scroll those positions hold other cells; both Undo keys must therefore leave the x where
// it is.
TEST(Corrections, AScrollStepClearsTheHistory) {
  Session s;
  const SessionRun run = s.Run("\"top\" Left*3 Shift-F10" + MoveKeys(1, 23) + "\"x\" Return Undo Undo");
  EXPECT_EQ(ScreenText(run.final_screen, 22, 23), Row("x") + Row());
  EXPECT_EQ(run.text.substr(0, 3), "top");
}

// The character FilledCanvas() types at a cell.
char Filled(int column, int row) { return static_cast<char>('0' + (row * 7 + column) % 43); }
// Both corners are included and each row ends in a newline, the form Rect() gives, so the two can
// be compared directly. FilledRect(1, 1, 3, 1) is "89:" and a newline, from 48 + 8, 48 + 9 and 48
// + 10.
std::string FilledRect(int c1, int r1, int c2, int r2) {
  std::string out;
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) out += Filled(c, r);
    out += '\n';
  }
  return out;
}

TEST(Corrections, ABlockAtTheCanvasEdgesMovesWholeAndRows24And25StayOut) {
  Session s;
  // From column 8, row 13: the cursor keys stop at column 80 and row 23.
  const SessionRun run = s.Run(FilledCanvas() +
                               "Right*80 Down*30 Block Left*3 Up*2 Block \"m\" Up*30 "
                               "Left*80 Return");
  // The corners are (80,23) and (77,21), a block of four columns by three rows. The cursor then
  // stops at (1,1), which becomes the new top-left corner.
  EXPECT_EQ(Rect(run.final_screen, 1, 1, 4, 3), FilledRect(77, 21, 80, 23));
  // Where it was, blanks: columns 77 to 80 of rows 21 to 23.
  std::string left_behind = FilledRect(76, 20, 80, 20);
  // Column 76 and row 20 are read along with the block's old place, so blanking one cell too many
  // to the left or above would show.
  for (int row = 21; row <= 23; ++row) left_behind += Filled(76, row) + std::string("    \n");
  EXPECT_EQ(Rect(run.final_screen, 76, 20, 80, 23), left_behind);
  EXPECT_EQ(run.final_screen.RowText(24).substr(0, 6), " BC = ");
  EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "");
}

TEST(Corrections, APasteIsClippedAtColumn80AndRow23) {
  Session s;
  Session untouched;
  // This run pastes nothing but ends with the cursor on the same cell, (78,22). The status line
  // shows the cursor position, so rows 24 and 25 of the two runs can only match if the cursor
  // does.
  const SessionRun plain = untouched.Run(FilledCanvas() + "Up*20 Left*20 Right*77 Down*21");
  const SessionRun run =
      s.Run(FilledCanvas() + "Up*20 Left*20 Block Right*4 Down*2 Block \"c\" Right*73 Down*19 Paste");
  // The copy is columns 1 to 5 of rows 1 to 3. Put down at (78,22) it keeps three columns and two
  // rows, so 6 of its 15 cells are written, beside an untouched column 77 and below an untouched
  // row 21.
  EXPECT_EQ(
      Rect(run.final_screen, 77, 21, 80, 23),
      FilledRect(77, 21, 80, 21) + Filled(77, 22) + FilledRect(1, 1, 3, 1) + Filled(77, 23) + FilledRect(1, 2, 3, 2));
  EXPECT_EQ(PageDiff(run.final_screen, plain.final_screen, 24, 25), "");
  EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "");
}

// Row 24 tells what the selection waits for, and the status line comes back.
TEST(Corrections, TheStatusLineSaysWhatABlockWaitsFor) {
  struct Case {
    const char* keys;
    const char* row24;
  } const cases[] = {
      {"Block", " BLOCK: move the cursor to the other corner, then Ctrl-A b again      Esc: none"},
      {"Block Right Block", " BLOCK: c copy   m move   x erase   f fill with the character         Esc: none"},
      {"Block Right Block \"m\"", " MOVE: move the cursor to the new top-left corner, then Return    Esc: put back"},
      {"Block Right Block \"c\"", " BC = BLACK FC = WHITE       2  1      176   ATTR = Normal     DRAW IS OFF "},
      {"Block Esc", " BC = BLACK FC = WHITE       1  1      176   ATTR = Normal     DRAW IS OFF "},
  };
  for (const Case& c : cases) {
    Session s;
    // Left*2 puts the cursor back on column 1. Copying ends the selection at once and leaves the
    // cursor on the second corner, hence the 2 in the row after "c", while after Block Esc it
    // reads 1.
    const SessionRun run = s.Run(std::string("\"ab\" Left*2 ") + c.keys);
    EXPECT_EQ(run.final_screen.RowText(24).substr(0, 75), std::string(c.row24).substr(0, 75)) << c.keys;
  }
}

TEST(Corrections, EscGivesUpABlockAndPutsAMovedBlockBack) {
  Session plain;
  // The bytes of the typing alone, to tell whether the keys of a case added anything to the art
  // file.
  const std::string typed_only = Recorded(plain.Run("\"abc\" Left*3").art);
  struct Case {
    const char* keys;
    bool recorded;  // a move given up was drawn, and so is its way back
  } const cases[] = {
      {"Block Right Esc", false},
      {"Block Right Block Esc", false},
      {"Block Right Block \"m\" Down*3 Esc", true},
      {"Paste Flood Undo", true},  // nothing to paste yet
  };
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(std::string("\"abc\" Left*3 ") + c.keys);
    // Selecting and giving up must leave the art file as it was. A move is drawn into the file
    // while it is under way, so there only the resulting screen is the same. In the last case it
    // is the flood and its undo that add bytes.
    EXPECT_EQ(Recorded(run.art) == typed_only, !c.recorded) << c.keys;
    EXPECT_EQ(ScreenText(run.final_screen, 1, 4), Row("abc") + Row() + Row() + Row()) << c.keys;
    // The selection begins on the first cell, so reverse video left behind would be found here.
    EXPECT_EQ(run.final_screen.GetCell(0).attribute, 0x07) << c.keys;
    EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "") << c.keys;
  }
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// A block being moved shows its cells, in reverse video, where Return
// would put them down; they are on the screen only until then.
TEST(Corrections, AMovedBlockShowsWhereItWouldLand) {
  Session s;
  // Leaves AB above CD in columns 1 and 2. The selection ends on its bottom-right corner (2,2),
  // and the move starts from the cursor there, so five right and three down makes (7,5) the new
  // top-left corner.
  const std::string start = "\"AB\" Down Left Left \"CD\" Up Left Left Block Right Down Block \"m\" Right*5 Down*3 ";
  const SessionRun run = s.Run(start + "dump moving.dump Return");
  const TextScreen moving = Dumped(s, "moving.dump");
  // From the corner at (2, 2), five right and three down.
  EXPECT_EQ(Rect(moving, 7, 5, 8, 6), "AB\nCD\n");
  EXPECT_EQ(moving.GetCell(CellIndexOf(7, 5)).attribute, ReversedAttribute(0x07));
  // The old place is already blank while the block is moving, before Return.
  EXPECT_EQ(Rect(moving, 1, 1, 2, 2), "  \n  \n");
  EXPECT_EQ(Rect(run.final_screen, 7, 5, 8, 6), "AB\nCD\n");
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(7, 5)).attribute, 0x07);
  EXPECT_EQ(PageDiff(Replay(run.art), run.final_screen, 1, 23), "");
}

}  // namespace
}  // namespace ansireel::testing

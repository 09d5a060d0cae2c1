/*
 * Compares the exact bytes an art recording gains with what the editor was told to draw, then
 * checks the cursor, overlay and attribute helpers that work on the same editor state. What gets
 * written depends on remembered values: the bytes since the last line break, the last position and
 * the last colours sent. So each test builds its own recorder, presets the bookkeeping or the
 * editor state, emits, and reads back what follows the opening. Where a test moves the cursor
 * before emitting, it syncs first, which brings the cell index and hardware cursor into line.
 */
#include "core/art_stream.h"
#include "core/cell_attribute.h"

#include <gtest/gtest.h>

#include "core/cursor_and_overlay.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Save, new line, restore: the file's line ends but a replay returns to the saved position. The
// three bytes of the restore follow the line feed, hence the count of 3 expected after a break.
const std::string kBreak = "\x1B[s\r\n\x1B[u";

// An editor whose last colour form matches its colours, so only what a test
// does reaches the art file.
struct Recorder : RecordingEditor {
  Recorder() {
    const EditorState& st = ed->st;
    ResumeArt(*ed, [&](ArtBookkeeping& kept) {
      kept.lastEmittedForeground = st.foreground;
      kept.lastEmittedBackground = st.background;
      kept.lastEmittedMode = st.emitMode;
    });
  }
  EditorState& st() { return ed->st; }
  ArtStream& art() { return ed->art; }
  int LineByteCount() { return art().bookkeeping().lineByteCount; }
  // Presets the count so a test can start just below or beyond the limit without writing filler.
  void SetLineByteCount(int count) {
    ResumeArt(*ed, [&](ArtBookkeeping& kept) { kept.lineByteCount = static_cast<int16_t>(count); });
  }
};

TEST(ArtStream, LineBudgetBreaksAfterTheItemThatReaches55) {
  Recorder r;
  r.SetLineByteCount(54);
  // 54 + 1 = 55 reaches the limit, so the break comes straight after the x.
  EmitCharacter(*r.ed, 'x');
  EXPECT_EQ(r.ArtAfterOpening(), "x" + kBreak);
  EXPECT_EQ(r.LineByteCount(), 3);

  // A cursor position is written whole even past 55; the break follows it.
  r.SetLineByteCount(50);
  // The position takes 8 bytes, and 50 + 8 = 58.
  r.art().CursorTo(80, 23);
  EXPECT_EQ(r.ArtAfterOpening(), "x" + kBreak + "\x1B[23;80H" + kBreak);
  EXPECT_EQ(r.LineByteCount(), 3);
}

TEST(ArtStream, ColourFormsOfEachMode) {
  struct Case {
    int mode;
    const char* form;
  };
  for (const Case& c : {Case{kModeNormal, "\x1B[0;31;44m"}, Case{kModeBold, "\x1B[1;31;44m"},
                        Case{kModeBlink, "\x1B[31;44;5m"}, Case{kModeReverse, "\x1B[31;44;7m"}}) {
    Recorder r;
    r.art().ColourForm(c.mode, 1, 4);
    EXPECT_EQ(r.ArtAfterOpening(), c.form) << c.mode;
    // The opening leaves 6 and each of the four forms is 10 bytes long.
    EXPECT_EQ(r.LineByteCount(), 16);
  }
  Recorder other;
  // 3 is none of the four modes, so no form is written.
  other.art().ColourForm(3, 1, 4);
  EXPECT_EQ(other.ArtAfterOpening(), "");
}

TEST(ArtStream, BlinkAndReverseFormsDoNotCheckFirst) {
  Recorder r;
  // 60 is already over the limit: the blink form goes out before the break, the normal form after
  // it.
  r.SetLineByteCount(60);
  r.art().ColourForm(kModeBlink, 2, 0);
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[32;40;5m" + kBreak);
  Recorder n;
  n.SetLineByteCount(60);
  n.art().ColourForm(kModeNormal, 2, 0);
  EXPECT_EQ(n.ArtAfterOpening(), kBreak + "\x1B[0;32;40m");
}

TEST(ArtStream, ReverseCharacterSendsOnlyTheCharacterToTheDisplay) {
  Recorder r;
  EditorState& st = r.st();
  st.emitMode = st.attributeMode = kModeReverse;
  st.foreground = 0;
  st.background = 7;
  SyncCursor(*r.ed);
  // The display keeps the colours it last had (light grey on black).
  EmitCharacter(*r.ed, 'R');
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[30;47;7mR");
  EXPECT_EQ(r.pc->GetCell(0), (Cell{'R', 0x07}));
}

TEST(ArtStream, SameColoursTwiceWriteOnlyCharacters) {
  Recorder r;
  EmitCharacter(*r.ed, 'a');
  EmitCharacter(*r.ed, 'a');
  EXPECT_EQ(r.ArtAfterOpening(), "aa");
}

TEST(ArtStream, NoWrapInTheAdjacencyTest) {
  Recorder r;
  EditorState& st = r.st();
  st.cursorColumn = 80;
  st.cursorRow = 3;
  SyncCursor(*r.ed);
  // Column 80 of row 3 and column 1 of row 4 do not count as neighbours, so the second e carries
  // its own position. The third stands right of the second on the same row and needs none.
  EmitCharacterAt(*r.ed, 'e');
  st.cursorColumn = 1;
  st.cursorRow = 4;
  SyncCursor(*r.ed);
  EmitCharacterAt(*r.ed, 'e');
  st.cursorColumn = 2;
  SyncCursor(*r.ed);
  EmitCharacterAt(*r.ed, 'e');
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[03;80He\x1B[04;01Hee");
}

TEST(ArtStream, ClosingRowFollowsHighestRow) {
  struct Case {
    int highest;
    const char* row;
  };
  // From 3 up the closing row is one less than the highest row, at most 22: 10 gives 09, 30 gives
  // 22. Rows 1 and 2 stay as they are.
  for (const Case& c : {Case{1, "01"}, Case{2, "02"}, Case{3, "02"}, Case{10, "09"}, Case{23, "22"}, Case{30, "22"}}) {
    Recorder r;
    r.art().Finish(static_cast<int16_t>(c.highest));
    EXPECT_EQ(r.dir.Read("y.ANS").value(),
              std::string("\x1B[2J\x1B[s\r\x1B[u\x1B[") + c.row + ";01H\x1B[37;40;0m\r\n\x1A")
        << c.highest;
  }
}

TEST(ArtStream, CommitKeepsBytesAndRecordingGoesOn) {
  Recorder r;
  EmitCharacter(*r.ed, 'a');
  r.art().Commit();
  EXPECT_EQ(r.dir.Read("y.ANS").value(), "\x1B[2Ja");
  EmitCharacter(*r.ed, 'a');
  EXPECT_EQ(r.ArtAfterOpening(), "aa");
}

// A closed recording taken up again goes on from the bookkeeping it was
// left with, and the closing may carry bytes after its end-of-text mark.
TEST(ArtStream, ResumedRecordingKeepsItsBookkeeping) {
  Recorder r;
  EmitCharacter(*r.ed, 'a');
  r.art().Finish(3);
  ArtBookkeeping kept;
  kept.lineByteCount = 54;
  kept.lastWrittenColumn = 5;
  kept.lastWrittenRow = 3;
  kept.lastEmittedForeground = 7;  // white on black, as the pen
  r.art().Resume("y.ANS", kept);
  // Column 6 follows the kept column 5 on row 3 and the colours match, so only the b is written.
  // It brings 54 to 55, which adds the break. The first closing stays in the file ahead of it.
  r.art().CharacterAt('b', 6, 3, ArtPen{});
  r.art().Finish(3, "TRAILER");
  const std::string closing = "\x1B[s\r\x1B[u\x1B[02;01H\x1B[37;40;0m\r\n\x1A";
  EXPECT_EQ(r.dir.Read("y.ANS").value(), "\x1B[2Ja" + closing + "b" + kBreak + closing + "TRAILER");
}

TEST(ScreenModel, SyncsAndClamp) {
  Recorder r;
  EditorState& st = r.st();
  st.cursorColumn = 0;
  st.cursorRow = 24;
  ClampCursor(*r.ed);
  EXPECT_EQ(st.cursorColumn, 1);
  EXPECT_EQ(st.cursorRow, 23);
  EXPECT_EQ(r.pc->CursorColumn(), 1);
  EXPECT_EQ(r.pc->CursorRow(), 23);

  st.highestRow = 3;
  st.cursorRow = 10;
  // A step raises the highest row by one per call, 3 to 4 and then six more to 10, while
  // SyncCursor goes to the cursor's row at once.
  SyncCursorStep(*r.ed);
  EXPECT_EQ(st.highestRow, 4);
  for (int i = 0; i < 6; ++i) SyncCursorStep(*r.ed);
  EXPECT_EQ(st.highestRow, 10);
  st.highestRow = 3;
  SyncCursor(*r.ed);
  EXPECT_EQ(st.highestRow, 10);

  // Off-screen column: cell index from it, hardware cursor left where it was.
  st.cursorColumn = 81;
  st.cursorRow = 2;
  SyncCursor(*r.ed);
  // The index counts from 0: one full row of 80, plus column 81 less 1.
  EXPECT_EQ(st.cellIndex, 80 + 80);
  EXPECT_EQ(r.pc->CursorRow(), 10);
}

TEST(ScreenModel, OverlayRemembersTheHardwareCursor) {
  Recorder r;
  EditorState& st = r.st();
  st.cursorColumn = 7;
  st.cursorRow = 8;
  SyncCursor(*r.ed);
  st.cursorColumn = 30;  // moved without a sync
  const TextScreen::Page before = r.pc->screen().page();
  // The position comes back as 7, not 30, because it is taken from the hardware cursor. This call
  // must precede the clear so that the page can be restored.
  EnterOverlay(*r.ed);
  r.pc->ClearTextScreen();
  RestoreScreen(*r.ed);
  LeaveOverlay(*r.ed);
  EXPECT_EQ(r.pc->screen().page(), before);
  EXPECT_EQ(st.cursorColumn, 7);
  EXPECT_EQ(st.cursorRow, 8);
}

TEST(ScreenModel, CellAttributeFromColours) {
  Recorder r;
  EditorState& st = r.st();
  struct Case {
    int fg, bg, mode;
    uint8_t attribute;
  };
  // Colour numbers are in ANSI order and the attribute in PC order, so red 1 becomes 4 and blue 4
  // becomes 1; bold adds 8 to the foreground, giving 0x1C. Reverse does not swap the colours, and
  // blink leaves the top bit clear.
  for (const Case& c : {Case{1, 4, kModeBold, 0x1C}, Case{3, 6, kModeNormal, 0x36}, Case{3, 6, kModeReverse, 0x36},
                        Case{7, 0, kModeBlink, 0x07}}) {
    st.foreground = static_cast<int16_t>(c.fg);
    st.background = static_cast<int16_t>(c.bg);
    st.attributeMode = static_cast<int16_t>(c.mode);
    ComputeCellAttribute(*r.ed);
    EXPECT_EQ(st.cellAttribute, c.attribute);
  }
}

}  // namespace
}  // namespace ansireel::testing

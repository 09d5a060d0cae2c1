/*
 * Plays the keys that fill, copy or repeat characters, and checks the page, the cursor and the
 * exact art bytes. The art file breaks its lines by a running count, so a full row is expected in
 * pieces: the count starts at 6, a break comes at 55, and 52 plain characters fit between two
 * breaks. Tests with scrolling also check the size of the text companion, at 81 bytes a row.
 */
#include "draw/macros.h"

#include <gtest/gtest.h>

#include "core/cursor_and_overlay.h"
#include "draw/draw_support.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Takes a string because a UTF-8 character may be several bytes; the line end matches Rect. Bytes
// is for raw code page 437 text.
std::string Row(const std::string& character, int count = 80) {
  std::string out;
  for (int i = 0; i < count; ++i) out += character;
  return out + "\n";
}
std::string Bytes(int count, char byte) { return std::string(static_cast<size_t>(count), byte); }

const std::string kDoubleBar = SelectKeys(205);  // ═

TEST(RowMacros, AltOneFillsTheRowFromColumnOneAndMovesDown) {
  Session s;
  const SessionRun run = s.Run(kDoubleBar + MoveKeys(37, 10) + "Alt-1");
  EXPECT_EQ(Rect(run.final_screen, 1, 10, 80, 11), Row("═") + Row(" "));
  EXPECT_EQ(ShownPosition(run.final_screen), "1  11");
  // 6 + 10 for the colours + 8 for the position + 31 characters = 55, then the break; 49 more
  // complete the 80.
  EXPECT_EQ(Recorded(run.art), "\x1B[0;37;40m\x1B[10;01H" + Bytes(31, '\xCD') + kBreak + Bytes(49, '\xCD'));
}

// ═ then ╬ on row 23, with and without scrolling mode, with and without a
// Return in between.
TEST(RowMacros, AltOneOnTheLastRow) {
  const std::string blank = Row(" ");
  struct Case {
    const char* keys;
    std::string rows_21_to_23;
    int scrolled;
  };
  const Case cases[] = {
      {"Alt-1 F10 Alt-1", blank + blank + Row("╬"), 0},                      // in place twice
      {"Shift-F10 Alt-1 F10 Alt-1", blank + Row("═") + Row("╬"), 1},         // the second scrolls first
      {"Shift-F10 Alt-1 Return F10 Alt-1", blank + Row("═") + Row("╬"), 1},  // Return scrolls; in place
  };
  for (const Case& c : cases) {
    Session s;
    // Typing "top" leaves the cursor at column 4, so MoveKeys ends there and not at column 1. The
    // macro fills from column 1 anyway.
    const SessionRun run = s.Run(kDoubleBar + "\"top\"" + MoveKeys(1, 23) + c.keys);
    EXPECT_EQ(Rect(run.final_screen, 1, 21, 80, 23), c.rows_21_to_23) << c.keys;
    EXPECT_EQ(ShownPosition(run.final_screen).substr(0, 5), "1  23") << c.keys;
    // Each scroll sends row 1 to the text companion first.
    EXPECT_EQ(run.text.size(), static_cast<size_t>(23 + c.scrolled) * 81) << c.keys;
  }
}

TEST(RowMacros, AltFourFillsAndMovesUp) {
  Session s;
  // Row 12 is reached only if the first Alt-4 left the cursor on row 1, where it cannot move up.
  const SessionRun run = s.Run(kDoubleBar + "Alt-4" + MoveKeys(20, 12) + "Alt-4");
  EXPECT_EQ(Rect(run.final_screen, 1, 1, 80, 1), Row("═"));
  EXPECT_EQ(Rect(run.final_screen, 1, 11, 80, 12), Row(" ") + Row("═"));
  EXPECT_EQ(ShownPosition(run.final_screen), "1  11");
}

TEST(RowMacros, AltZeroWritesBlackSpacesAndTheColoursComeBack) {
  Session s;
  // Blue background; "a" leaves the art file in blue, Alt-0 on row 7, "b".
  const SessionRun run = s.Run("F6*4 \"a\"" + MoveKeys(30, 7) + "Alt-0 \"b\"");
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(40, 7)), (Cell{' ', 0x07}));
  // Alt-0 stays on its row, unlike Alt-1, so "b" lands in the row just cleared.
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(1, 7)), (Cell{'b', 0x17}));
  EXPECT_EQ(Rect(run.final_screen, 1, 24, 11, 24), " BC = BLUE \n");
  // The row is recorded on black, and "b" carries the blue form again.
  const std::string before = "\x1B[01;01H\x1B[0;37;44ma";  // bytes 6 -> 26
  // From 26, 18 bytes of colours and position and 11 spaces reach 55; 11 + 52 + 17 = 80.
  EXPECT_EQ(Recorded(run.art), before + "\x1B[0;37;40m\x1B[07;01H" + Bytes(11, ' ') + kBreak + Bytes(52, ' ') + kBreak +
                                   Bytes(17, ' ') + "\x1B[07;01H\x1B[0;37;44mb");
}

TEST(RowMacros, LineRowsMoveDownAndScrollOnTheLastRowInScrollingMode) {
  Session s;
  const SessionRun run = s.Run(MoveKeys(5, 3) + "Alt-- Alt-=");
  EXPECT_EQ(Rect(run.final_screen, 1, 3, 80, 5), Row("─") + Row("═") + Row(" "));
  EXPECT_EQ(ShownPosition(run.final_screen), "1  5");

  Session scrolling;
  // Unlike Alt-1, whose first use on row 23 fills it in place, these scroll at once: three keys,
  // three scrolled rows in the text companion.
  const SessionRun bottom = scrolling.Run(MoveKeys(1, 23) + "Shift-F10 Alt-- Alt-= Alt-0");
  // Every one of them scrolls first on row 23.
  EXPECT_EQ(Rect(bottom.final_screen, 1, 21, 80, 23), Row("─") + Row("═") + Row(" "));
  EXPECT_EQ(bottom.text.size(), static_cast<size_t>(3 + 23) * 81);
}

TEST(RowMacros, AltTwoCopiesTheRowAboveInItsOwnColours) {
  Session s;
  // F8*2 makes the pen red before the copies, so cells in 0x07 prove that the colours come from
  // the row above. The closing red form in the art gives the pen its colour back.
  const SessionRun run = s.Run(MoveKeys(1, 4) + "\"ab\" F8*2 Down Alt-2 Alt-2 Up*6 Alt-2");
  EXPECT_EQ(Rect(run.final_screen, 1, 4, 3, 7), "ab \nab \nab \n   \n");
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(1, 6)), (Cell{'a', 0x07}));
  EXPECT_EQ(ShownPosition(run.final_screen), "1  1") << "Alt-2 on row 1 does nothing";
  const std::string art = Recorded(run.art);
  // After "ab" (bytes 6 -> 28): the first copy.
  const std::string first = "\x1B[05;01H\x1B[0;37;40mab" + Bytes(7, ' ') + kBreak + Bytes(52, ' ') + kBreak +
                            Bytes(19, ' ') + "\x1B[0;31;40m";
  ASSERT_GE(art.size(), 20u + first.size());
  // The 20 bytes skipped are the position (8), the colours (10) and "ab".
  EXPECT_EQ(art.substr(20, first.size()), first);
}

TEST(RowMacros, AltTwoKeepsBoldAndDropsBlinkInTheArtFile) {
  RecordingEditor r;
  Editor& ed = *r.ed;
  r.pc->PutCell(CellIndexOf(1, 4), 'x', 0x8C);  // blinking bright red on black
  r.pc->PutCell(CellIndexOf(2, 4), 'y', 0x1E);  // yellow on blue
  ed.st.cursorColumn = 5;
  ed.st.cursorRow = 5;
  SyncCursorStep(ed);
  CopyRowAbove(ed);
  EXPECT_EQ(r.pc->GetCell(CellIndexOf(1, 5)), (Cell{'x', 0x8C}));
  EXPECT_EQ(r.pc->GetCell(CellIndexOf(2, 5)), (Cell{'y', 0x1E}));
  // 0x8C goes out as 1;31;40, with no blink code, though the page keeps the blink bit. A new
  // colour form is sent where the attribute changes, so the blanks in 0x07 need one after y.
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[05;01H\x1B[1;31;40mx\x1B[1;33;44my\x1B[0;37;40m" + Bytes(9, ' ') + kBreak +
                                     Bytes(52, ' ') + kBreak + Bytes(17, ' ') + "\x1B[0;37;40m");
  EXPECT_EQ(ed.st.cursorColumn, 1);
  EXPECT_EQ(ed.st.cursorRow, 6);
}

TEST(RepeatMacros, RunsAreRefusedNearTheRightEdge) {
  struct Case {
    const char* key;
    int column;
    int written;
  };
  // A run needs column + length below 80: 69 + 10 = 79 is written, 70 + 10 = 80 is refused.
  const Case cases[] = {
      {"Shift-F1", 69, 10}, {"Shift-F1", 70, 0},  {"Shift-F2", 59, 20},
      {"Shift-F2", 60, 0},  {"Shift-F3", 49, 30}, {"Shift-F3", 50, 0},
  };
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(SelectKeys('#') + MoveKeys(c.column, 3) + c.key);
    const std::string row = run.final_screen.RowText(3);
    EXPECT_EQ(row, Bytes(c.column - 1, ' ') + Bytes(c.written, '#') + Bytes(81 - c.column - c.written, ' '))
        << c.key << " at " << c.column;
    // A refused run still moves the cursor down a row and still records its position.
    EXPECT_EQ(ShownPosition(run.final_screen), std::to_string(c.column) + "  4") << c.key;
    const std::string position = "\x1B[03;" + std::to_string(c.column) + "H";
    EXPECT_EQ(Recorded(run.art).substr(0, 8), position) << c.key;
  }
}

TEST(RepeatMacros, RepeatedRunsStackAndTheArtFileRecordsThem) {
  Session s;
  const SessionRun run = s.Run(SelectKeys('#') + MoveKeys(5, 2) + "Shift-F1 Shift-F1");
  EXPECT_EQ(Rect(run.final_screen, 4, 2, 15, 4), " ########## \n ########## \n            \n");
  // The second run starts under the first at column 5, and needs a new position but no new
  // colours.
  EXPECT_EQ(Recorded(run.art), "\x1B[02;05H\x1B[0;37;40m##########\x1B[03;05H##########");
}

TEST(RepeatMacros, CentredRowTwice) {
  Session s;
  const SessionRun run = s.Run(SelectKeys('=') + MoveKeys(30, 3) + "Shift-F8 Shift-F8");
  // 7 + 66 + 7 = 80: the run covers columns 8 to 73 wherever the cursor stood, and leaves it at
  // column 8.
  const std::string centred = Bytes(7, ' ') + Bytes(66, '=') + Bytes(7, ' ');
  EXPECT_EQ(run.final_screen.RowText(3), centred);
  EXPECT_EQ(run.final_screen.RowText(4), centred);
  EXPECT_EQ(run.final_screen.RowText(5), Bytes(80, ' '));
  EXPECT_EQ(ShownPosition(run.final_screen), "8  5");
  // 6 -> 16 colours, 24 position, 31 characters to the break, 35 more.
  const std::string first = "\x1B[0;37;40m\x1B[03;08H" + Bytes(31, '=') + kBreak + Bytes(35, '=');
  EXPECT_EQ(Recorded(run.art).substr(0, first.size()), first);
}

TEST(InsertKey, WritesWithAPositionAndMovesRightInBothModes) {
  Session s;
  // MoveKeys counts from column 1, but the cursor is at 12, so the 69 + 9 Rights are more than
  // needed and the extra ones stay at column 80.
  const SessionRun run = s.Run(SelectKeys('*') + MoveKeys(10, 2) + "\"a\" Left Insert" + kDrawOn + "Insert" + kDrawOff +
                               MoveKeys(70, 1) + "Right*9 Insert Insert");
  EXPECT_EQ(Rect(run.final_screen, 10, 2, 12, 2), "** \n");
  EXPECT_EQ(Rect(run.final_screen, 80, 2, 80, 2), "*\n");
  EXPECT_EQ(ShownPosition(run.final_screen), "80  2") << "column 80 stays";
  // Each Insert after "a" sends its position, even at (11,2), right after the cell just written,
  // and twice for (80,2).
  EXPECT_EQ(Recorded(run.art),
            "\x1B[02;10H\x1B[0;37;40ma\x1B[02;10H*\x1B[02;11H*\x1B[02;80H*\x1B[02;80H" + kBreak + "*");
}

}  // namespace
}  // namespace ansireel::testing

/*
 * Checks what lines, trails and the crosshair leave on the page and in the art file. Most tests
 * play one script through a Session: choose a character, move with ScrollLock off, then turn it on
 * so that cursor keys draw. A line character is written in the cell a step reaches, and a turn
 * rewrites the cell it leaves as a corner; other characters are written in the cell being left.
 * The crosshair is gone again after each blink, so its test uses a host that photographs the page
 * during the pauses.
 */
#include "draw/line_drawing.h"

#include <gtest/gtest.h>

#include "core/editor.h"
#include "draw/draw_support.h"
#include "editor/features.h"
#include "pc/pc_console.h"
#include "support/session.h"
#include "system/cp437.h"
#include "system/file_system.h"

namespace ansireel::testing {
namespace {

const std::string kSingle = SelectKeys(196);  // ─
const std::string kDouble = SelectKeys(205);  // ═

// The start cell (10,5) stays blank. The first Down rewrites (12,5) from ─ to ┐ before writing │
// at (12,6), so the art file holds that cell twice, the corner with a position of its own.
TEST(DrawLine, SingleWalkTurnsWithCornersAndRecordsEachCell) {
  Session s;
  const SessionRun run = s.Run(kSingle + MoveKeys(10, 5) + kDrawOn + "Right Right Down Down Left");
  EXPECT_EQ(Rect(run.final_screen, 10, 5, 13, 7),
            " ─┐ \n"
            "  │ \n"
            " ─┘ \n");
  EXPECT_EQ(Recorded(run.art), Cp("\x1B[05;11H\x1B[0;37;40m──"
                                  "\x1B[05;12H┐\x1B[06;12H│"
                                  "\x1B[07;12H│\x1B[07;12H") +
                                   kBreak + Cp("┘\x1B[07;11H─"));
}

TEST(DrawLine, DoubleLineTurnsBothWays) {
  Session s;
  // Up writes ║ at (10,4); Right turns that cell into ╔ and writes ═ at (11,4), which Down then
  // turns into ╗.
  const SessionRun run = s.Run(kDouble + MoveKeys(10, 5) + kDrawOn + "Up Right Down");
  EXPECT_EQ(Rect(run.final_screen, 10, 4, 11, 5),
            "╔╗\n"
            " ║\n");
}

// Vertical lines of ║ at column 10 and │ at column 12 (rows 3-5), then a
// single line across row 4 and a double line across row 5, out and back.
TEST(DrawLine, HorizontalLinesMakeCrossingsOfBothKinds) {
  Session s;
  // The F keys step from the character already selected: 186 - 7 = 179 │, + 17 = 196 ─, + 9 = 205
  // ═. Changing the order of the strokes means changing these counts. The last Left*3 runs back
  // over ╪ and ╬, which must stay crossings.
  const std::string body = SelectKeys(186) + MoveKeys(10, 2) + kDrawOn + "Down*3" + kDrawOff + "Up*3 Right*2" +
                           " F9*7" + kDrawOn + "Down*3" + kDrawOff + "Up Left*4" + " F10*17" + kDrawOn + "Right*5" +
                           kDrawOff + "Down Left*5" + " F10*9" + kDrawOn + "Right*5 Left*3";
  const SessionRun run = s.Run(body);
  EXPECT_EQ(Rect(run.final_screen, 9, 3, 13, 5),
            " ║ │ \n"
            "─╫─┼─\n"
            "═╬═╪═\n");
}

// Only the horizontal step looks for a crossing here: │ replaces the ─ at (11,5) instead of making
// ┼, so the order in which two lines are drawn decides the result.
TEST(DrawLine, VerticalStepOverwritesHorizontalAndReversalHasNoCorner) {
  Session s;
  const std::string body =
      kSingle + MoveKeys(10, 5) + kDrawOn + "Right*3 Left" + kDrawOff + "Up Left" + kDrawOn + "Down Down";
  const SessionRun run = s.Run(body);
  // Right*3 draws (11-13,5); Left reverses onto (12,5) with no corner at
  // (13,5). Then the vertical from (11,4) down crosses (11,5) as │.
  EXPECT_EQ(Rect(run.final_screen, 10, 4, 14, 6),
            "     \n"
            " │── \n"
            " │   \n");
}

// The border refuses the move: nothing is drawn and the direction stays
// right, so the next Down turns with ┐ at the cell the line really reached.
TEST(DrawLine, StepRefusedByTheBorderDrawsNothing) {
  Session s;
  // Had the refused Up become the direction, Down would count as a reversal and leave ─ without a
  // corner.
  const SessionRun run = s.Run(kSingle + MoveKeys(10, 1) + kDrawOn + "Right Up Down");
  EXPECT_EQ(Rect(run.final_screen, 10, 1, 12, 3),
            " ┐ \n"
            " │ \n"
            "   \n");
  EXPECT_EQ(Recorded(run.art), Cp("\x1B[01;11H\x1B[0;37;40m─\x1B[01;11H┐\x1B[02;11H│"));

  Session left;
  const SessionRun at_left = left.Run(kSingle + MoveKeys(1, 5) + kDrawOn + "Down Left Right");
  // Left at column 1 is refused; Right then turns from Down with └ at (1,6).
  EXPECT_EQ(Rect(at_left.final_screen, 1, 5, 3, 6),
            "   \n"
            "└─ \n");
}

TEST(DrawLine, CrossJunctionTable) {
  struct Case {
    uint8_t in_cell;
    LineSet set;
    uint8_t written;
  };
  // clang-format off
  const Case cases[] = {
      {179, LineSet::kSingle, 197}, {197, LineSet::kSingle, 197},  // │ ┼ -> ┼
      {186, LineSet::kSingle, 215}, {215, LineSet::kSingle, 215},  // ║ ╫ -> ╫
      {216, LineSet::kSingle, 196}, {' ', LineSet::kSingle, 196},  // anything else -> ─
      {186, LineSet::kDouble, 206}, {206, LineSet::kDouble, 206},  // ║ ╬ -> ╬
      {179, LineSet::kDouble, 216}, {216, LineSet::kDouble, 216},  // │ ╪ -> ╪
      {215, LineSet::kDouble, 205}, {196, LineSet::kDouble, 205},  // anything else -> ═
  };
  // clang-format on
  for (const Case& c : cases) {
    // A crossing of the wrong kind is not kept: 216 ╪ under a single line becomes plain 196, and
    // 215 ╫ under a double line plain 205.
    EXPECT_EQ(CrossJunction(c.in_cell, c.set), c.written) << int(c.in_cell);
  }
}

TEST(DrawAnyDirection, CharactersThatDrawNothing) {
  for (int code : {7, 10, 13, 26, 27}) {
    Session s;
    const SessionRun run = s.Run(SelectKeys(code) + MoveKeys(5, 5) + kDrawOn + "Down Right PgDn Home");
    EXPECT_EQ(Recorded(run.art), "") << code;
    // The cursor stays too: with these codes a draw step is dropped whole, not just its character.
    EXPECT_EQ(ShownPosition(run.final_screen), "5  5") << code;
    EXPECT_EQ(Rect(run.final_screen, 1, 1, 80, 23), Rect(TextScreen(), 1, 1, 80, 23)) << code;
  }
}

TEST(DrawAnyDirection, TrailStopsAtTheBorders) {
  Session s;
  // The first Down writes A at (5,22) and moves to row 23. The second is refused before writing,
  // so the cell under the cursor stays blank.
  const SessionRun run = s.Run(SelectKeys('A') + MoveKeys(5, 22) + kDrawOn + "Down Down");
  EXPECT_EQ(Rect(run.final_screen, 5, 22, 5, 23), "A\n \n");
  EXPECT_EQ(ShownPosition(run.final_screen), "5  23");
  EXPECT_EQ(Recorded(run.art), "\x1B[22;05H\x1B[0;37;40mA");

  // From each corner, every key whose border it stands on does nothing.
  Session top_left;
  const SessionRun tl = top_left.Run(SelectKeys('A') + kDrawOn + "Home Up PgUp Left End");
  EXPECT_EQ(Recorded(tl.art), "");
  EXPECT_EQ(ShownPosition(tl.final_screen), "1  1");
  Session bottom_right;
  // PgUp is refused here by the right border, the other three by the bottom one. Right is left out
  // because at column 80 it still writes.
  const SessionRun br = bottom_right.Run(SelectKeys('A') + MoveKeys(80, 23) + kDrawOn + "PgDn Down End PgUp");
  EXPECT_EQ(Recorded(br.art), "");
  EXPECT_EQ(ShownPosition(br.final_screen), "80  23");
}

TEST(DrawAnyDirection, RightWrapsToTheNextRowAndStaysOnTheLast) {
  Session s;
  const SessionRun run = s.Run(SelectKeys('A') + MoveKeys(79, 4) + kDrawOn + "Right Right Right");
  EXPECT_EQ(Rect(run.final_screen, 79, 4, 80, 5), "AA\n  \n");
  EXPECT_EQ(Rect(run.final_screen, 1, 5, 2, 5), "A \n");
  // (79,4) and (80,4) follow each other; (1,5) needs a cursor position.
  EXPECT_EQ(Recorded(run.art), "\x1B[04;79H\x1B[0;37;40mAA\x1B[05;01HA");

  Session bottom;
  // With no row below, the wrap only returns to column 1 of row 23, after B has been written.
  const SessionRun last = bottom.Run(SelectKeys('B') + MoveKeys(80, 23) + kDrawOn + "Right");
  EXPECT_EQ(Rect(last.final_screen, 80, 23, 80, 23), "B\n");
  EXPECT_EQ(ShownPosition(last.final_screen), "1  23");
}

TEST(DrawAnyDirection, DiagonalsWriteWhereTheCursorWasAndMove) {
  Session s;
  // The four steps close a diamond: x at (10,10), (11,9), (12,10) and (11,11), with the cursor
  // back where it began.
  const SessionRun run = s.Run(SelectKeys('x') + MoveKeys(10, 10) + kDrawOn + "PgUp PgDn End Home");
  EXPECT_EQ(Rect(run.final_screen, 10, 9, 12, 11),
            " x \n"
            "x x\n"
            " x \n");
  EXPECT_EQ(ShownPosition(run.final_screen), "10  10");
}

// A host whose clock photographs the page at every pause.
class PauseCamera final : public Host {
 public:
  bool KeyWaiting() override { return false; }
  uint8_t ReadKeyByte() override { return 0; }
  uint8_t ReadShiftState() override { return 0; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Pause(int ms) override {
    pauses.push_back(ms);
    // Stores a copy, so a picture keeps the crosshair after the editor has removed it.
    pictures.push_back(display->screen);
  }
  int QueryVideoMode() override { return kVideoModeColourText; }
  // The console is built from this host, so the pointer can be set only afterwards, and must be
  // set before the first Pause.
  const Display* display = nullptr;
  std::vector<int> pauses;
  std::vector<TextScreen> pictures;
};

// The 3 x 3 cells around (column, row); '#' off the page.
std::string Around(const TextScreen& screen, int column, int row) {
  std::string out;
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = column - 1; c <= column + 1; ++c) {
      // The range test comes first so that no cell index is worked out for a place off the page.
      out += (c < 1 || c > kColumns || r < 1 || r > kRows) ? std::string("#")
                                                           : Cp437ToUtf8(screen.GetCell(CellIndexOf(c, r)).character);
    }
    out += '\n';
  }
  return out;
}

TEST(DrawCrosshair, ArmsInsideTheCanvasHoldTimesAndNoTrace) {
  struct Case {
    int column, row;
    const char* shown;
    int hold_ms;
  };
  // The cases that lose an arm to the page edge hold for 50 ms, those with all four for 30. Below
  // (80,23) a '.' is expected, not '#': row 24 exists, but no arm may enter it.
  const Case cases[] = {
      {1, 1, "###\n#∙-\n#│.\n", 50},  {40, 12, ".│.\n-∙-\n.│.\n", 30}, {80, 23, ".│#\n-∙#\n..#\n", 50},
      {2, 22, ".│.\n-∙-\n.│.\n", 30}, {1, 12, "#│.\n#∙-\n#│.\n", 50},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FileSystem fs(dir.path());
    PauseCamera camera;
    PcConsole pc(camera);
    camera.display = &pc.display();
    Editor ed(pc, fs);
    // A filler that differs from a blank page in character and colour shows up any cell restored
    // wrongly.
    for (int i = 0; i < kCellCount; ++i) pc.PutCell(i, '.', 0x1E);
    const TextScreen before = pc.screen();
    // Only the synced position is set, as that is where the crosshair is expected.
    ed.st.syncedColumn = static_cast<int16_t>(c.column);
    ed.st.syncedRow = static_cast<int16_t>(c.row);
    DrawCrosshair(ed);
    // One pause with the arms shown and one after they are removed; the pictures indexed below
    // depend on there being two.
    ASSERT_EQ(camera.pauses, (std::vector<int>{c.hold_ms, c.hold_ms})) << c.column << "," << c.row;
    EXPECT_EQ(Around(camera.pictures[0], c.column, c.row), c.shown) << c.column << "," << c.row;
    for (int i = 0; i < kCellCount; ++i) {
      ASSERT_EQ(camera.pictures[0].GetCell(i).attribute, 0x1E) << "attributes stay";
    }
    EXPECT_EQ(camera.pictures[1].page(), before.page()) << "every cell restored";
    EXPECT_EQ(pc.screen().page(), before.page());
  }
}

// Idle cycles in draw mode between keys leave nothing behind.
TEST(DrawCrosshair, SessionLeavesNoTrace) {
  Session s;
  const SessionRun run =
      s.Run(SelectKeys('A') + MoveKeys(40, 12) + "\"xyz\" Left*2" + kDrawOn + "wait 500 F9 wait 500 F10 wait 500");
  EXPECT_EQ(Rect(run.final_screen, 38, 10, 43, 13),
            "      \n"
            "      \n"
            "  xyz \n"
            "      \n");
  EXPECT_EQ(Recorded(run.art), "\x1B[12;40H\x1B[0;37;40mxyz");
}

}  // namespace
}  // namespace ansireel::testing

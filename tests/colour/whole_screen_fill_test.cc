// Alt-W in whole sessions: the recording of the fill against the screen it
// painted, the user's colours put back, and the ways out that write nothing.
#include <gtest/gtest.h>

#include "colour_support.h"
#include "support/session.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

SessionRun RunSession(const std::string& body) {
  Session s;
  SessionRun run = s.Run(body);
  EXPECT_EQ(run.outcome.status, kStatusEndOfScript) << run.outcome.report;
  return run;
}

// Y and Return at once: the palette cell at column 33, row 12 (▒, light
// grey on blue) over all 1840 canvas cells.
TEST(WholeScreenFill, FillsTheCanvasAndRecordsItRowByRow) {
  const SessionRun run = RunSession("Alt-W \"y\" Return");
  for (int i = 0; i < CellIndexOf(1, 24); ++i) ASSERT_EQ(run.final_screen.GetCell(i), (Cell{177, 0x17})) << i;
  // The opening left 6 in the line budget; the fill's own colour form is not
  // counted; the user's colours follow the last row.
  EXPECT_EQ(run.art, "\x1B[2J\x1B[0;37;44m" + FillRows(run.final_screen, 6) + "\x1B[0;37;40m" + ArtClosing(22));
  EXPECT_TRUE(SameRows(Replay(run.art), run.final_screen, 1, 23));
  EXPECT_EQ(run.text.size(), 23u * 81u) << "the text export covers every canvas row";
  // 177 is now selected, and rows 24 and 25 read as they would after
  // selecting it with F-10: no palette cell is left behind on them.
  const SessionRun plain = RunSession("F10");
  EXPECT_EQ(ScreenText(run.final_screen, 24, 24), ScreenText(plain.final_screen, 24, 24));
  EXPECT_EQ(PageDiff(run.final_screen, plain.final_screen, 25, 25), "");
}

// Bold red on blue, then the bright red █ of row 25: the fill is bold red on
// black, and the user's bold red on blue is back afterwards.
TEST(WholeScreenFill, PutsTheUsersColoursBack) {
  const SessionRun run = RunSession("F8*2 F6*4 Tab Alt-W \"y\" Down*13 Right*8 Return");
  for (int i = 0; i < CellIndexOf(1, 24); ++i) ASSERT_EQ(run.final_screen.GetCell(i), (Cell{219, 0x0C})) << i;
  EXPECT_EQ(run.art,
            "\x1B[2J\x1B[1;31;44m\x1B[1;31;40m" + FillRows(run.final_screen, 16) + "\x1B[1;31;44m" + ArtClosing(22));
  EXPECT_EQ(ScreenText(run.final_screen, 24, 24),
            Row(" BC = BLUE  FC = RED         1  1      219   ATTR = BOLD       DRAW IS OFF ░▒▓█"));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(2, 24)).attribute, 0x1C);
}

// After the fill the next character carries its own position (the replay's
// cursor stands after the fill) but no colour form: the colours are the
// ones last written.
TEST(WholeScreenFill, EditingGoesOnWithTheReplayInStep) {
  const SessionRun run = RunSession("\"a\" Alt-W \"y\" Up Return \"b\"");
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(2, 1)), (Cell{'b', 0x07}));
  EXPECT_TRUE(SameRows(Replay(run.art), run.final_screen, 1, 23));
  EXPECT_NE(run.art.find("\x1B[0;37;40m\x1B[01;02Hb"), std::string::npos);
}

// No, Esc in the palette and Alt-D in the palette: the canvas back, nothing
// recorded, colours and selected character as they were.
TEST(WholeScreenFill, WaysOutWriteNothing) {
  const SessionRun plain = RunSession("F8 \"ab\" Left");
  for (const char* keys : {"\"n\"", "F1", "\"y\" Esc", "\"y\" Right*3 Esc", "\"y\" Down Alt-D", "\"y\" Alt-D"}) {
    const SessionRun run = RunSession(std::string("F8 \"ab\" Left Alt-W ") + keys);
    EXPECT_EQ(run.art, plain.art) << keys;
    EXPECT_EQ(PageDiff(run.final_screen, plain.final_screen), "") << keys;
  }
}

}  // namespace
}  // namespace ansireel::testing

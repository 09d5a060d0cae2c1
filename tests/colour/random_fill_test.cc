// The overwrite question and the random fill: what the prompts show, what the
// answers do, the fill's recording against its screen, and the dependence of
// the pattern on the time the question waited.
#include <gtest/gtest.h>

#include <map>

#include "colour_support.h"
#include "core/cursor_and_overlay.h"
#include "editor/features.h"
#include "support/session.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

// As the dispatcher calls it: the hardware cursor on the editor cursor.
void RunFill(Editor& ed) {
  SyncCursorStep(ed);
  NettleRandomFill(ed);
}

TEST(ConfirmOverwrite, ShowsTheQuestionOnAClearedScreen) {
  Session s;
  const SessionRun run = s.Run("\"a\" Alt-N dump q.dump wait 20 \"n\"");
  const TextScreen question = PageFromDump(*s.dir.Read("q.dump"));
  EXPECT_EQ(ScreenText(question, 9, 13), Row() + Row("          Overwriting whole screen will lose work done ") +
                                             Row() + Row(" Do you want to do that?????    y/n : ") + Row());
  EXPECT_EQ(question.GetCell(CellIndexOf(1, 1)), (Cell{' ', 0x03})) << "cleared in the direct colours";
}

// Anything but Y: the canvas back, nothing recorded, and the key is used up
// whole (an extended key's scan code is not typed afterwards).
TEST(ConfirmOverwrite, AnyOtherAnswerGivesTheCanvasBackAndRecordsNothing) {
  for (const char* answer : {"\"n\"", "\"N\"", "Return", "Esc", "F1", "Alt-W"}) {
    Session plain;
    const SessionRun without = plain.Run("\"ab\" Left");
    Session s;
    const SessionRun run = s.Run(std::string("\"ab\" Alt-N wait 40 ") + answer + " Left");
    EXPECT_EQ(run.art, without.art) << answer;
    EXPECT_EQ(run.final_screen.page(), without.final_screen.page()) << answer;
  }
}

TEST(ConfirmOverwrite, TheWaitingQuestionRunsTheRandomSource) {
  RecordingEditor r("wait 50 \"n\"");
  RunFill(*r.ed);
  EXPECT_NE(r.ed->colour.random.state(), RandomSource().state());
  RecordingEditor quick("\"n\"");
  RunFill(*quick.ed);
  EXPECT_EQ(quick.ed->colour.random.state(), RandomSource().state()) << "no wait, no numbers drawn";
}

TEST(NettleRandomFill, ShowsTheColourChoices) {
  Session s;
  s.Run("Alt-N \"y\" dump c.dump \"h\"");
  EXPECT_EQ(ScreenText(PageFromDump(*s.dir.Read("c.dump")), 15, 20),
            Row(" Select [H]aggard  or  [M]edium  or  [S]mooth  ") +
                Row("        [R]ed      or  [G]reen   or  Bro[W]n   ") +
                Row("        [B]lue     or  Mage[N]ta or  [C]yan    ") +
                Row("        [L]avender or  [P]each   or  [O]range  ") +
                Row("        [I]ce      or  [A]vacado or  Ch[E]rry  ") + Row());
}

// Each letter's art-file form and screen attribute, as the key table gives
// them; the replay of the recording must give the screen's cells.
TEST(NettleRandomFill, EveryColourChoiceRecordsWhatTheScreenShows) {
  struct Case {
    const char* key;
    const char* form;
    uint8_t attribute;
  };
  const Case cases[] = {
      {"h", "\x1B[0;37;40m", 0x07}, {"M", "\x1B[1;30;40m", 0x08}, {"s", "\x1B[1;30;47m", 0x78},
      {"R", "\x1B[0;31;40m", 0x04}, {"g", "\x1B[0;32;40m", 0x02}, {"W", "\x1B[0;33;40m", 0x06},
      {"b", "\x1B[0;34;40m", 0x01}, {"N", "\x1B[0;35;40m", 0x05}, {"c", "\x1B[0;36;40m", 0x03},
      {"L", "\x1B[1;30;45m", 0x58}, {"p", "\x1B[1;30;43m", 0x68}, {"O", "\x1B[1;30;41m", 0x48},
      {"i", "\x1B[1;30;44m", 0x18}, {"A", "\x1B[1;30;42m", 0x28}, {"e", "\x1B[0;31;45m", 0x54},
  };
  for (const Case& c : cases) {
    RecordingEditor r(std::string("wait 7 \"y\" \"") + c.key + "\"");
    RunFill(*r.ed);
    const std::string art = r.ArtAfterOpening();
    EXPECT_EQ(art.substr(0, 10), c.form) << c.key;
    const TextScreen& screen = r.ed->pc.screen();
    for (int i = 0; i < CellIndexOf(1, 24); ++i) {
      ASSERT_EQ(screen.GetCell(i).attribute, c.attribute) << c.key << " cell " << i;
    }
    EXPECT_TRUE(SameRows(Replay(r.Art()), screen, 1, 23)) << c.key;
  }
}

TEST(NettleRandomFill, RecordsTwentyThreeRowsTopToBottomWithLineBreaks) {
  RecordingEditor r("wait 100 \"y\" \"r\"");
  Editor& ed = *r.ed;
  RunFill(ed);
  const TextScreen& screen = ed.pc.screen();
  // The form is not counted in the line budget; the user's colours go back
  // into the file at once. The opening left the budget at 6.
  std::string expected = "\x1B[0;31;40m" + FillRows(screen, 6);
  EXPECT_EQ(r.ArtAfterOpening(), expected + "\x1B[0;37;40m");

  std::map<uint8_t, int> seen;
  for (int i = 0; i < CellIndexOf(1, 24); ++i) ++seen[screen.GetCell(i).character];
  // Nine shapes, the full block twice as likely as each other one.
  EXPECT_EQ(seen.size(), 9u);
  for (uint8_t shape : {219, 176, 177, 178, 220, 221, 222, 223, 254}) EXPECT_GT(seen[shape], 0) << int(shape);
  EXPECT_GT(seen[219], 1840 * 15 / 100);
  EXPECT_LT(seen[219], 1840 * 25 / 100);

  EXPECT_EQ(ed.st.highestRow, 23);
  EXPECT_EQ(ed.st.foreground, 7);
  EXPECT_EQ(ed.st.background, 0);
  EXPECT_EQ(ed.st.attributeMode, kModeNormal);
  EXPECT_EQ(ed.st.stripStart, 136);
}

TEST(NettleRandomFill, OtherKeysAskAgainAndEscCancels) {
  RecordingEditor again("\"y\" \"x\" \"1\" F1 Up Return Space \"e\"");
  RunFill(*again.ed);
  EXPECT_EQ(again.ArtAfterOpening().substr(0, 10), "\x1B[0;31;45m")
      << "Up (scan code 72, an H) and the rest were passed over";

  RecordingEditor cancelled("\"y\" \"x\" Esc");
  Editor& ed = *cancelled.ed;
  const TextScreen::Page before = ed.pc.screen().page();
  RunFill(ed);
  EXPECT_EQ(cancelled.ArtAfterOpening(), "");
  EXPECT_EQ(ed.pc.screen().page(), before);
  EXPECT_FALSE(ed.snapshotHeld);
}

// A whole session: "a", the fill, then "b" beside "a". The replay of the
// file gives the screen, "b" included (it carries its own position), and
// rows 24 and 25 look as they would without the fill.
TEST(NettleRandomFill, SessionReplaysAsTheScreenAndEditingGoesOn) {
  Session s;
  const SessionRun run = s.Run("\"a\" Alt-N wait 250 \"y\" \"e\" \"b\"");
  ASSERT_EQ(run.outcome.status, kStatusEndOfScript) << run.outcome.report;
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(2, 1)), (Cell{'b', 0x07}));
  EXPECT_TRUE(SameRows(Replay(run.art), run.final_screen, 1, 23));
  EXPECT_NE(run.art.find("\x1B[0;37;40m\x1B[01;02Hb"), std::string::npos)
      << "the user's colours, then b with its position and no second colour form";
  EXPECT_EQ(run.text.size(), 23u * 81u) << "the text export covers every canvas row";

  Session plain;
  const SessionRun without = plain.Run("\"ab\"");
  EXPECT_EQ(ScreenText(run.final_screen, 24, 25), ScreenText(without.final_screen, 24, 25));
  EXPECT_TRUE(SameRows(run.final_screen, without.final_screen, 24, 25));
}

// The pattern depends only on how long the question waited.
TEST(NettleRandomFill, SameWaitsGiveTheSamePictureAndAnotherWaitAnother) {
  auto fill = [](const std::string& keys) {
    Session s;
    return s.Run(keys);
  };
  const SessionRun first = fill("Alt-N wait 300 \"y\" \"l\"");
  const SessionRun again = fill("Alt-N wait 300 \"y\" \"l\"");
  const SessionRun slow_colour = fill("Alt-N wait 300 \"y\" wait 700 \"l\"");
  const SessionRun other = fill("Alt-N wait 301 \"y\" \"l\"");
  EXPECT_EQ(first.final_screen.page(), again.final_screen.page());
  EXPECT_EQ(first.art, again.art);
  EXPECT_EQ(first.final_screen.page(), slow_colour.final_screen.page()) << "the colour prompt draws nothing";
  EXPECT_FALSE(SameRows(first.final_screen, other.final_screen, 1, 23));
  EXPECT_NE(first.art, other.art);
}

}  // namespace
}  // namespace ansireel::testing

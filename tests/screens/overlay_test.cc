// Screens shown over the canvas give it back byte for byte, with the cursor
// where it was and nothing recorded; the key that closes a menu is then
// carried out.
#include <gtest/gtest.h>

#include <string>

#include "screens/decoded.h"
#include "screens/screens.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

TextScreen Page(const Session& s, const std::string& dump) { return PageFromDump(s.dir.Read(dump).value_or("")); }

// The same canvas with only Q typed on it, the reference for what a shown and
// closed screen must leave.
SessionRun Reference() {
  Session s;
  return s.Run(FilledCanvas() + "dump before.dump \"Q\"");
}

struct OverlayCase {
  const char* name;
  const char* keys;  // from the key that opens the screen to the one that closes it (Q)
  CrunchedScreen (*shown)();
  int offset;
};

TEST(Overlay, CanvasCursorAndArtFileComeBackUntouched) {
  const SessionRun reference = Reference();
  ASSERT_EQ(reference.outcome.status, 3) << reference.outcome.report;
  // clang-format off
  const OverlayCase cases[] = {
      {"main menu",   "Alt-M dump during.dump \"Q\"",                      MainMenuScreen,  0},
      {"help pages",  "Alt-H \"abc\" Return dump during.dump \"Q\"",       HelpPage2Screen, 0},
      {"exit prompt", "Esc dump during.dump \"N\" \"Q\"",                  ExitScreen,      kExitScreenOffset},
  };
  // clang-format on
  for (const OverlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const SessionRun run = s.Run(FilledCanvas() + "dump before.dump " + c.keys);
    ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
    const TextScreen before = Page(s, "before.dump");
    const TextScreen during = Page(s, "during.dump");

    // While it is up, the screen's own cells show and every other cell is
    // the canvas as it was.
    const TextScreen screen = Decoded(c.shown(), c.offset);
    for (int i = 0; i < kCellCount; ++i) {
      const Cell want = screen.GetCell(i) == kUntouched ? before.GetCell(i) : screen.GetCell(i);
      ASSERT_EQ(during.GetCell(i), want) << "cell " << i;
    }
    // Afterwards: the page byte for byte as without the screen, Q typed at
    // the cursor, and the same art file.
    // Rows 24 and 25 are repainted from the state; the character strip
    // writes the selected code (row 24, columns 40-44) in the direct colours.
    EXPECT_EQ(ScreenText(run.final_screen), ScreenText(reference.final_screen));
    const bool repainted = c.offset == 0;
    for (int i = 0; i < kCellCount; ++i) {
      Cell want = reference.final_screen.GetCell(i);
      if (repainted && i >= CellIndexOf(40, 24) && i <= CellIndexOf(44, 24)) want.attribute = 0x03;
      ASSERT_EQ(run.final_screen.GetCell(i), want) << "cell " << i;
    }
    EXPECT_EQ(run.art, reference.art);
  }
}

TEST(Overlay, HelpPageOneEchoesTheTypedLineAtTheCursor) {
  Session s;
  const SessionRun run = s.Run(FilledCanvas() + "Alt-H \"abc\" dump page1.dump Return \"Q\"");
  ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
  const TextScreen page1 = Page(s, "page1.dump");
  EXPECT_EQ(page1.RowText(13).substr(7, 3), "abc");
  const TextScreen help = Decoded(HelpPage1Screen());
  EXPECT_EQ(page1.RowText(1), help.RowText(1));
}

TEST(Overlay, TitleIsShownAtStartUpUnderTheNamingPrompt) {
  Session s;
  const HeadlessOutcome outcome = s.RunRaw("dump title.dump Return");
  EXPECT_EQ(outcome.status, 3) << outcome.report;
  const TextScreen shown = Page(s, "title.dump");
  const TextScreen title = Decoded(TitleScreen());
  EXPECT_EQ(shown.RowText(1).substr(0, 44), "ENTER NAME OF FILE TO SAVE YOUR ARTWORK IN :");
  for (int i = CellIndexOf(1, 2); i < kCellCount; ++i) ASSERT_EQ(shown.GetCell(i), title.GetCell(i)) << "cell " << i;
}

}  // namespace
}  // namespace ansireel::testing

// TheDraw fonts in the editor: the browser finds the fixtures, filters,
// steps an outline style and takes a font; the stamped letters are in the
// art file, so its replay gives the cells the fixture says; letters are cut
// at column 80 and row 23, a missing one beeps, Undo takes one back; and
// the browser itself writes nothing to the art file.
#include <gtest/gtest.h>

#include <string>

#include "letter_fonts/font_test_support.h"
#include "support/session.h"
#include "support/tdf_writer.h"

namespace ansireel::testing {
namespace {

Cell At(const TextScreen& s, int column, int row) { return s.GetCell(CellIndexOf(column, row)); }

class TdfSession : public ::testing::Test {
 protected:
  void SetUp() override {
    TdfFixtureFont block = BlockFixture();
    block.glyphs.push_back({'C', 3, 3, {"\xDB\xDF\xDF", "\xDB", "\xDB\xDC\xDC"}});  // a short middle row
    session.dir.Write("letters.tdf", TdfFileBytes({block, ColourFixture(), OutlineFixture()}));
    TdfFixtureFont damaged = BlockFixture();
    damaged.name = "BROKEN";
    damaged.offsets = {{'A', 9999}};
    session.dir.Write("broken.TDF", TdfFileBytes({damaged}));
    session.options.font_folders = {session.dir.path()};
  }

  // The run (each under a name of its own), and the canvas its art file
  // replays to.
  SessionRun Run(const std::string& body) {
    const std::string name = "run" + std::to_string(++runs);
    SessionRun run = session.Run(body, name);
    replayed = fonts::Replay(TextScreen(), run.art.substr(0, run.art.find('\x1A')));
    for (int i = 0; i < CellIndexOf(1, 24); ++i) {
      if (replayed.GetCell(i) != run.final_screen.GetCell(i)) {
        ADD_FAILURE() << "cell " << i % 80 + 1 << "," << i / 80 + 1 << " replays as "
                      << int{replayed.GetCell(i).character} << "/" << int{replayed.GetCell(i).attribute} << ", drawn "
                      << int{run.final_screen.GetCell(i).character} << "/"
                      << int{run.final_screen.GetCell(i).attribute};
        break;
      }
    }
    return run;
  }
  int runs = 0;

  Session session;
  TextScreen replayed;
};

TEST_F(TdfSession, AColourFontStampsItsOwnColoursAndTheArtFileReplaysThem) {
  const SessionRun run = Run("Fonts \"colour\" Return \"AB\" Return \"ABABABABABABABAB\" Backspace");
  // clang-format off
  const struct { int column, row; Cell cell; } kCells[] = {
      {1, 1, {0xDC, 0x0C}}, {2, 1, {0xDC, 0x0C}}, {3, 1, {0xDC, 0x0C}},
      {1, 2, {0xDB, 0x4E}}, {2, 2, {' ', 0x40}},  {3, 2, {0xDB, 0x4E}},  // the space keeps its red background
      {4, 1, {0xDB, 0x1A}}, {5, 1, {0xDC, 0x1A}},
      {4, 2, {0xDB, 0x9A}}, {5, 2, {0xDF, 0x9A}},                          // blinking
      {6, 1, {' ', 0x07}},
  };
  // clang-format on
  for (const auto& c : kCells) {
    EXPECT_EQ(At(run.final_screen, c.column, c.row), c.cell) << c.column << "," << c.row;
    EXPECT_EQ(At(replayed, c.column, c.row), c.cell) << "replayed " << c.column << "," << c.row;
  }
  EXPECT_TRUE(fonts::SameCanvas(replayed, run.final_screen));
  // Under the line budget: the file's lines are broken, none runs long.
  int lines = 0;
  for (size_t start = 0, end; (end = run.art.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
    EXPECT_LT(end - start, 100u);
  }
  EXPECT_GT(lines, 8);
}

TEST_F(TdfSession, BlockAndOutlineFontsDrawInThePenColoursAndReturnStepsByTheHeight) {
  // The pen stepped away from light grey on black (F8, F6), and an 'x'
  // typed after the letters in it, at column 5 of row 4.
  const SessionRun block = Run("F8 F8 F6 Fonts \"BLOCKY\" Return \"A\" Return \"B\" Backspace \"x\"");
  const uint8_t pen = At(block.final_screen, 5, 4).attribute;
  EXPECT_EQ(At(block.final_screen, 5, 4).character, 'x');
  EXPECT_NE(pen, 0x07);
  EXPECT_EQ(At(block.final_screen, 1, 1), (Cell{0xDB, pen}));
  EXPECT_EQ(At(block.final_screen, 2, 3), (Cell{' ', pen}));   // the hard blank
  EXPECT_EQ(At(block.final_screen, 1, 4), (Cell{0xDB, pen}));  // B one font height down
  EXPECT_EQ(At(block.final_screen, 3, 4), (Cell{0xDC, pen}));
  EXPECT_TRUE(fonts::SameCanvas(replayed, block.final_screen));

  // A row shorter than the glyph leaves the cells after it as they were.
  const SessionRun short_row = Run("Down \"xyz\" Up Left*3 Fonts \"BLOCKY\" Return \"C\" Backspace");
  EXPECT_EQ(At(short_row.final_screen, 1, 2), (Cell{0xDB, 0x07}));
  EXPECT_EQ(At(short_row.final_screen, 2, 2), (Cell{'y', 0x07}));
  EXPECT_EQ(At(short_row.final_screen, 3, 2), (Cell{'z', 0x07}));
  EXPECT_EQ(At(short_row.final_screen, 3, 3), (Cell{0xDC, 0x07}));

  // Tab twice: outline style 2.
  const SessionRun outline = Run("Fonts \"lines\" Tab Tab Return \"A\" Backspace");
  const std::string blanks(76, ' ');
  // clang-format off
  EXPECT_EQ(ScreenText(outline.final_screen, 1, 3), "┌──┐" + blanks + "\n" +
                                                    "╞──┤" + blanks + "\n" +
                                                    "│  │" + blanks + "\n");
  // clang-format on
  EXPECT_TRUE(fonts::SameCanvas(replayed, outline.final_screen));
}

TEST_F(TdfSession, LettersAreCutAtColumn80AndRow23AndAMissingOneBeeps) {
  // To column 79 of row 22: Down 21 times, Right 78 times.
  const SessionRun run = Run("Fonts \"BLOCKY\" Return Down*21 Right*78 \"AZ\" Backspace");
  EXPECT_EQ(At(run.final_screen, 79, 22), (Cell{0xDB, 0x07}));
  EXPECT_EQ(At(run.final_screen, 80, 22), (Cell{0xDF, 0x07}));
  EXPECT_EQ(At(run.final_screen, 80, 23), (Cell{0xDC, 0x07}));
  EXPECT_EQ(At(run.final_screen, 1, 23), (Cell{' ', 0x07}));  // nothing wrapped
  EXPECT_TRUE(fonts::SameCanvas(replayed, run.final_screen));
  EXPECT_NE(run.outcome.speaker_log.find("on 2650"), std::string::npos);  // Z has no glyph
}

TEST_F(TdfSession, UndoTakesBackOneStampedLetterAndTheCursorGoesThere) {
  const SessionRun run = Run("Fonts \"BLOCKY\" Return \"AB\" Undo \"A\" Backspace");
  EXPECT_EQ(At(run.final_screen, 5, 1), (Cell{0xDB, 0x07}));  // the second A where B was
  EXPECT_EQ(At(run.final_screen, 7, 1), (Cell{0xDB, 0x07}));
  EXPECT_EQ(At(run.final_screen, 6, 2), (Cell{0xDC, 0x07}));
  EXPECT_TRUE(fonts::SameCanvas(replayed, run.final_screen));
  // After leaving, Undo takes back one letter more.
  const SessionRun after = Run("Fonts \"BLOCKY\" Return \"AB\" Backspace Undo");
  EXPECT_EQ(At(after.final_screen, 1, 1), (Cell{0xDB, 0x07}));
  EXPECT_EQ(At(after.final_screen, 5, 1), (Cell{' ', 0x07}));
}

TEST_F(TdfSession, TheBrowserListsFiltersAndWritesNothingToTheArtFile) {
  const SessionRun plain = session.Run("\"x\"", "plain");
  const SessionRun browsed =
      session.Run("Fonts Down \"zz\" Backspace*2 PgDn PgUp Tab dump browser.dump Esc \"x\"", "browsed");
  EXPECT_EQ(browsed.art, plain.art);
  const std::string page = ScreenText(PageFromDump(session.dir.Read("browser.dump").value_or(std::string(4000, 0))));
  EXPECT_NE(page.find("TheDraw fonts"), std::string::npos) << page;
  EXPECT_NE(page.find("4 of 4"), std::string::npos) << page;
  EXPECT_NE(page.find("BLOCKY"), std::string::npos);
  EXPECT_NE(page.find("LINES"), std::string::npos);
  // The damaged font is listed, and says why.
  EXPECT_NE(page.find("damaged"), std::string::npos);
  const SessionRun refused = session.Run("Fonts \"BROKEN\" dump refused.dump Return Esc \"x\"", "refused");
  const std::string refused_page = ScreenText(PageFromDump(session.dir.Read("refused.dump").value_or("")));
  EXPECT_NE(refused_page.find("broken.TDF: font 0 \"BROKEN\": offset 9999 of 'A'"), std::string::npos) << refused_page;
  EXPECT_EQ(refused.art, plain.art);
}

TEST_F(TdfSession, TheFontsMenuLeadsToTheBrowser) {
  const SessionRun run = Run("Alt-F Fonts \"lines\" Return \"A\" Backspace");
  EXPECT_EQ(At(run.final_screen, 1, 1), (Cell{0xDA, 0x07}));  // ┌ of style 0
}

// The browser's key inside a font opens the browser again for another font;
// the letters of both are in the art file. The filter is kept from one
// visit to the next.
TEST_F(TdfSession, TheBrowsersKeyInsideAFontTakesAnother) {
  const SessionRun run = Run("Fonts \"BLOCKY\" Return \"A\" Fonts Backspace*6 \"lines\" Return \"A\" Backspace");
  EXPECT_NE(At(run.final_screen, 1, 1).character, ' ');
  EXPECT_NE(replayed.GetCell(CellIndexOf(1, 1)).character, ' ');
  // The outline letter stands right of the block one.
  bool outline_drawn = false;
  for (int column = 3; column <= 20; ++column)
    outline_drawn = outline_drawn || At(run.final_screen, column, 1).character != ' ';
  EXPECT_TRUE(outline_drawn);
}

TEST_F(TdfSession, ARecordingThatUsedAFontContinuesWithoutIt) {
  const SessionRun first = Run("Fonts \"colour\" Return \"BA\" Backspace");
  session.options.font_folders.clear();
  session.options.recording.continueName = "run1";
  const SessionRun second = session.Run("\"q\"", "run1");
  EXPECT_EQ(At(second.final_screen, 4, 1), (Cell{0xDC, 0x0C}));
  EXPECT_EQ(At(second.final_screen, 1, 2), (Cell{0xDB, 0x9A}));
}

}  // namespace
}  // namespace ansireel::testing

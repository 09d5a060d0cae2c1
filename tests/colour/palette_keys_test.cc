// The palette keys in whole sessions on the built-in palettes: what a pick
// takes, what Esc and Alt-D leave, the round of the dithered palettes, and
// that only the next character records the picked colours.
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

// Alt-A and Return at once: the cell at column 33, row 12 (▒, light grey on
// blue). Nothing is recorded until "x", which carries the new colours.
TEST(PaletteKeys, AllColoursPickAtTheStartCellShowsOnTheStatusLineAndReachesTheFileWithTheNextCharacter) {
  const SessionRun run = RunSession("Alt-A Return \"x\"");
  EXPECT_EQ(run.art, std::string("\x1B[2J"
                                 "\x1B[01;01H"
                                 "\x1B[0;37;44m"
                                 "x") +
                         ArtClosing(2));
  EXPECT_EQ(ScreenText(run.final_screen, 24, 24),
            Row(" BC = BLUE  FC = WHITE       2  1      176   ATTR = Normal     DRAW IS OFF ░▒▓█"));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(2, 24)).attribute, 0x17) << "the status line in the new colours";
  EXPECT_EQ(run.final_screen.GetCell(0), (Cell{'x', 0x17}));
  EXPECT_EQ(ScreenText(run.final_screen, 2, 23), ScreenText(TextScreen(), 2, 23)) << "the canvas is back";
}

// Alt-C on the bright red █ of row 25 (attribute 0x0C): bold red on black,
// and 219 selected with the strip recentred on it.
TEST(PaletteKeys, AllColoursWithCharacterTakesBrightBlockOfRow25) {
  const SessionRun run = RunSession("Alt-C Down*13 Right*8 Return \"x\"");
  EXPECT_EQ(run.art, std::string("\x1B[2J"
                                 "\x1B[01;01H"
                                 "\x1B[1;31;40m"
                                 "x") +
                         ArtClosing(2));
  const std::string status = ScreenText(run.final_screen, 24, 24);
  EXPECT_EQ(status, Row(" BC = BLACK FC = RED         2  1      219   ATTR = BOLD       DRAW IS OFF ░▒▓█"));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(41, 25)), (Cell{219, 0x0F}));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(1, 25)), (Cell{179, 0x09}));
}

// Alt-S on a ▄ of the white band (red on white, row 12, column 3): both
// colours and the character 220, ready for half-block drawing.
TEST(PaletteKeys, SolidColoursTakesTheHalfBlockAndItsColours) {
  const SessionRun run = RunSession("Alt-S Left*30 Return \"x\"");
  EXPECT_EQ(run.art, std::string("\x1B[2J"
                                 "\x1B[01;01H"
                                 "\x1B[0;31;47m"
                                 "x") +
                         ArtClosing(2));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(41, 25)), (Cell{220, 0x0F}));
}

// Esc anywhere, and Alt-D in the colours-only palette, change nothing: the
// session ends as one that never opened the palette. Only the colours of a
// few blanks and digits on row 24 may differ, as its repaint left them.
TEST(PaletteKeys, EscAndAltDThatTakeNothingLeaveNoTrace) {
  const char* const cases[] = {
      "Alt-A Right Down Esc",   "Alt-C Down*13 Esc", "Alt-S Up*3 Esc", "Alt-D Esc",
      "Alt-D Alt-D*3 Left Esc", "Alt-A PgDn Alt-D",  "Alt-D Alt-D*8",  "Alt-D Alt-D*7 Esc",
  };
  const SessionRun plain = RunSession("F8*2 \"ab\" Left");
  for (const char* keys : cases) {
    const SessionRun run = RunSession(std::string("F8*2 \"ab\" Left ") + keys);
    EXPECT_EQ(run.art, plain.art) << keys;
    EXPECT_TRUE(SameRows(run.final_screen, plain.final_screen, 1, 23)) << keys;
    EXPECT_EQ(ScreenText(run.final_screen, 24, 24), ScreenText(plain.final_screen, 24, 24)) << keys;
    EXPECT_TRUE(SameRows(run.final_screen, plain.final_screen, 25, 25)) << keys;
  }
}

// Alt-D in the palettes that take a character: the character under the
// palette cursor is taken, the colours stay.
TEST(PaletteKeys, AltDInsideCharacterPalettesTakesOnlyTheCharacter) {
  struct Case {
    const char* keys;
    uint8_t selected;
  };
  for (const Case c : {Case{"Alt-C Down*5 Alt-D", 178}, Case{"Alt-S Down Alt-D", 221}}) {
    const SessionRun run = RunSession(std::string("F8*2 ") + c.keys + " \"x\"");
    EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(41, 25)), (Cell{c.selected, 0x0F})) << c.keys;
    EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;31;40mx") + ArtClosing(2)) << c.keys;
  }
}

// Return on the k-th dithered palette, cursor at the start (row 12, the
// bright ▒ rows, brown background): the k-th foreground in the round black,
// white, red, green, brown, cyan, blue, magenta, in bold on brown.
TEST(PaletteKeys, DitheredPalettesComeInTurn) {
  const int kForegrounds[8] = {0, 7, 1, 2, 3, 6, 4, 5};
  for (int k = 0; k < 8; ++k) {
    std::string keys = "Alt-D";
    for (int i = 0; i < k; ++i) keys += " Alt-D";
    const SessionRun run = RunSession(keys + " Return \"x\"");
    EXPECT_EQ(run.art,
              std::string("\x1B[2J\x1B[01;01H\x1B[1;3") + char('0' + kForegrounds[k]) + ";43mx" + ArtClosing(2))
        << "palette " << k + 1;
    EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(41, 25)), (Cell{177, 0x0F})) << "palette " << k + 1;
  }
}

// The prompt stays visible on row 23 under every dithered palette, and each
// palette shows its own caption.
TEST(PaletteKeys, DitheredPalettePromptAndCaptions) {
  Session s;
  s.Run("Alt-D dump d1.dump Alt-D Alt-D dump d3.dump Esc");
  const TextScreen first = PageFromDump(*s.dir.Read("d1.dump"));
  const TextScreen third = PageFromDump(*s.dir.Read("d3.dump"));
  const std::string prompt = Row("          Press ALT-D to Change Palette Color, Return to Select");
  EXPECT_EQ(ScreenText(first, 23, 23), prompt);
  EXPECT_EQ(ScreenText(third, 23, 23), prompt);
  EXPECT_EQ(ScreenText(first, 20, 20).substr(0, 55), "Color Palette all possible Colors with Black ForeGround");
  EXPECT_EQ(ScreenText(third, 20, 20).substr(0, 54), "Color Palette all possible colors with Red ForeGround ");
}

}  // namespace
}  // namespace ansireel::testing

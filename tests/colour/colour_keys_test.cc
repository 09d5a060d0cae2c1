// The colour keys, the recolour key and the Ctrl pick-up, as whole sessions
// checked against the art file's bytes, and on a recording editor where a
// cell needs an attribute no key can type.
#include "colour/colour_keys.h"

#include <gtest/gtest.h>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "editor/main_loop.h"
#include "pc/key_codes.h"
#include "support/session.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

// The art file of a session that ends by running out of keys (the hang-up
// save closes the file as the exit would).
std::string RunArt(const std::string& body) {
  Session s;
  const SessionRun run = s.Run(body);
  EXPECT_EQ(run.outcome.status, kStatusEndOfScript) << run.outcome.report;
  return run.art;
}

TEST(ColourKeys, StepKeysWrapAround) {
  struct Case {
    uint8_t scan;
    int16_t start;
    int16_t expected;
    bool background;
  };
  const Case cases[] = {
      {kScanF5, 0, 7, true},  {kScanF5, 4, 3, true},  {kScanF6, 7, 0, true},  {kScanF6, 2, 3, true},
      {kScanF7, 0, 7, false}, {kScanF7, 5, 4, false}, {kScanF8, 7, 0, false}, {kScanF8, 0, 1, false},
  };
  for (const Case& c : cases) {
    RecordingEditor r;
    int16_t& colour = c.background ? r.ed->st.background : r.ed->st.foreground;
    colour = c.start;
    EXPECT_TRUE(ColourKey(*r.ed, c.scan));
    EXPECT_EQ(colour, c.expected) << "scan " << int(c.scan) << " from " << c.start;
    EXPECT_EQ(r.ArtAfterOpening(), "") << "a colour key records nothing";
  }
}

TEST(ColourKeys, LazyColourKeysGiveOneFormBeforeTheNextCharacter) {
  // Red on blue, wandering about first: nothing reaches the file until "A".
  EXPECT_EQ(RunArt("F8*2 F6*4 Right Down F5 F6 Left Up \"A\""), std::string("\x1B[2J"
                                                                            "\x1B[01;01H"
                                                                            "\x1B[0;31;44m"
                                                                            "A") +
                                                                    ArtClosing(2));
}

TEST(ColourKeys, TabWritesTheBoldFormAtOnceAndAgainBeforeTheNextCharacter) {
  EXPECT_EQ(RunArt("Tab \"A\""), std::string("\x1B[2J"
                                             "\x1B[1;37;40m"
                                             "\x1B[01;01H"
                                             "\x1B[1;37;40m"
                                             "A") +
                                     ArtClosing(2));
}

TEST(ColourKeys, ReverseSwapsTheColoursAndWritesTheReverseForm) {
  EXPECT_EQ(RunArt("F3 \"A\""), std::string("\x1B[2J"
                                            "\x1B[01;01H"
                                            "\x1B[30;47;7m"
                                            "A") +
                                    ArtClosing(2));

  RecordingEditor r;
  EditorState& st = r.ed->st;
  ColourKey(*r.ed, kScanF3);
  EXPECT_EQ(st.attributeText.str(), "REV. VID");
  EXPECT_EQ(st.attributeMode, kModeReverse);
  ColourKey(*r.ed, kScanF3);  // swapped back, still Reverse
  EXPECT_EQ(st.foreground, 7);
  EXPECT_EQ(st.background, 0);
  EXPECT_EQ(st.attributeMode, kModeReverse);
  ColourKey(*r.ed, kScanF3);
  ColourKey(*r.ed, kScanF1);  // Normal again, colours left swapped
  EXPECT_EQ(st.attributeMode, kModeNormal);
  EXPECT_EQ(st.emitMode, kModeNormal);
  EXPECT_EQ(st.attributeText.str(), "normal");
  EXPECT_EQ(st.foreground, 0);
  EXPECT_EQ(st.background, 7);
}

TEST(ColourKeys, AltRSwapsAndRecordsNothingUntilTheNextCharacter) {
  EXPECT_EQ(RunArt("F6 Alt-R \"A\""), std::string("\x1B[2J"
                                                  "\x1B[01;01H"
                                                  "\x1B[0;31;47m"
                                                  "A") +
                                          ArtClosing(2));
}

// Shift-Tab over "ab" in red: the first cell needs a position, the second
// follows it and gets only the character.
TEST(RecolourCell, RepaintsExistingCellsInTheCurrentColours) {
  Session s;
  const SessionRun run = s.Run("\"ab\" Left*2 F8*2 Shift-Tab*2");
  EXPECT_EQ(run.art, std::string("\x1B[2J"
                                 "\x1B[01;01H"
                                 "\x1B[0;37;40m"
                                 "ab"
                                 "\x1B[01;01H"
                                 "\x1B[0;31;40m"
                                 "ab") +
                         ArtClosing(2));
  EXPECT_EQ(run.final_screen.GetCell(0), (Cell{'a', 0x04}));
  EXPECT_EQ(run.final_screen.GetCell(1), (Cell{'b', 0x04}));
}

TEST(RecolourCell, WrapsAtTheRowEndsButNotPastRow23) {
  struct Case {
    int16_t column, row;
    int16_t next_column, next_row;
  };
  for (const Case c : {Case{80, 23, 1, 23}, Case{80, 5, 1, 6}, Case{40, 23, 41, 23}}) {
    RecordingEditor r;
    Editor& ed = *r.ed;
    ed.pc.PutCell(CellIndexOf(c.column, c.row), 'Q', 0x07);
    ed.st.cursorColumn = c.column;
    ed.st.cursorRow = c.row;
    SyncCursorStep(ed);
    RecolourCell(ed);
    EXPECT_EQ(ed.st.cursorColumn, c.next_column) << c.column << "," << c.row;
    EXPECT_EQ(ed.st.cursorRow, c.next_row) << c.column << "," << c.row;
    EXPECT_EQ(r.ArtAfterOpening(),
              std::string("\x1B[") + TwoDigits(c.row) + ";" + TwoDigits(c.column) + "H\x1B[0;37;40mQ");
  }
}

TEST(DecodeCellAttribute, DropsBlinkAndMapsToAnsiOrder) {
  struct Case {
    uint8_t attribute;
    int foreground, background;
    bool bold;
  };
  const Case cases[] = {
      {0x9E, 3, 4, true},  {0x1E, 3, 4, true}, {0x07, 7, 0, false}, {0x0C, 1, 0, true},
      {0x17, 7, 4, false}, {0xF8, 0, 7, true}, {0x36, 3, 6, false}, {0x41, 4, 1, false},
  };
  for (const Case& c : cases) {
    const DecodedAttribute d = DecodeCellAttribute(c.attribute);
    EXPECT_EQ(d.foreground, c.foreground) << std::hex << int(c.attribute);
    EXPECT_EQ(d.background, c.background) << std::hex << int(c.attribute);
    EXPECT_EQ(d.bold, c.bold) << std::hex << int(c.attribute);
  }
}

// One idle pass lasts 41 ms (two 20 ms blink steps and the 1 ms of a poll
// that finds no key): Ctrl held from 0 to 200 ms is seen by 5 passes.
TEST(PickUpColours, OneBoldFormPerIdlePassWhileCtrlIsHeld) {
  RecordingEditor r("press ctrl wait 200 release ctrl wait 100 Right");
  Editor& ed = *r.ed;
  ed.pc.PutCell(0, 'x', 0x9E);  // blinking bright yellow on blue
  ASSERT_TRUE(MainLoopPass(ed));
  std::string forms;
  for (int i = 0; i < 5; ++i) forms += "\x1B[1;33;44m";
  // 6 bytes of opening and 50 of forms reach the line budget.
  EXPECT_EQ(r.ArtAfterOpening(), forms + "\x1B[s\r\n\x1B[u");
  EXPECT_EQ(ed.st.attributeMode, kModeBold);
  EXPECT_EQ(ed.st.emitMode, kModeBold);
  EXPECT_EQ(ed.st.foreground, 3);
  EXPECT_EQ(ed.st.background, 4);
  EXPECT_EQ(ed.art.bookkeeping().lastEmittedMode, kForceColourFormPickUp);
  EXPECT_EQ(ed.st.foregroundName.str(), "YELLOW");
  // The status line showed the text cut to eight characters.
  EXPECT_EQ(ed.st.attributeText.str(), "BOLD   ");
  EXPECT_EQ(ed.pc.screen().RowText(24).substr(45, 15), "ATTR = BOLD    ");
  EXPECT_EQ(ed.st.stripStart, 136) << "without Left Shift the character stays";
}

TEST(PickUpColours, PlainCellGivesNormalAndLeftShiftTakesTheCharacter) {
  RecordingEditor r("press ctrl press lshift wait 30 release ctrl release lshift wait 10 Right");
  Editor& ed = *r.ed;
  ed.st.foreground = 2;
  ed.st.attributeMode = kModeBold;
  ed.pc.PutCell(0, 219, 0x07);
  ASSERT_TRUE(MainLoopPass(ed));
  EXPECT_EQ(r.ArtAfterOpening(), "\x1B[0;37;40m");
  EXPECT_EQ(ed.st.attributeMode, kModeNormal);
  EXPECT_EQ(ed.st.foreground, 7);
  EXPECT_EQ(ed.st.background, 0);
  EXPECT_EQ(ed.st.attributeText.str(), "Normal  ") << "\"Normal   \" as the status line cuts it";
  EXPECT_EQ(ed.st.selectedCode, 219);
  // The strip recentred: 219 highlighted at column 41, 179 at column 1.
  EXPECT_EQ(ed.pc.GetCell(CellIndexOf(41, 25)), (Cell{219, 0x0F}));
  EXPECT_EQ(ed.pc.GetCell(CellIndexOf(1, 25)), (Cell{179, 0x09}));
}

// Bold red "A", back over it, Ctrl for three passes, then "B" beside it:
// the pick-up forms, then one more before "B" because the pick-up forces it.
TEST(PickUpColours, SessionRecordsFormsAtOnceAndAgainBeforeTheNextCharacter) {
  const std::string form = "\x1B[1;31;40m";
  EXPECT_EQ(RunArt("F8*2 Tab \"A\" Left F8 F6 press ctrl wait 100 release ctrl wait 50 Right \"B\""),
            std::string("\x1B[2J") + form + "\x1B[01;01H" + form + "A" + form + form + "\x1B[s\r\n\x1B[u" + form +
                form + "B" + ArtClosing(2));
}

}  // namespace
}  // namespace ansireel::testing

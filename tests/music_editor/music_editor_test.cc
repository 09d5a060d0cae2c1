#include "music_editor/music_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "editor/features.h"
#include "music_editor/music_rig.h"
#include "music_editor/music_string.h"

namespace ansireel::testing {
namespace {

struct KeysCase {
  const char* keys;  // note entry, up to and including the Esc that leaves
  const char* tune;
};

std::string Composed(const std::string& keys) {
  MusicRig rig(keys);
  MusicEditor(rig.ed);
  return rig.ed.music.musicString.str();
}

TEST(MusicEditor, NoteEntryBuildsTheTune) {
  const KeysCase cases[] = {
      {"Esc", "MFMNO2"},
      {"\"TCD\" Esc", "MFMNO2T150C4D4"},
      {"\"TCTD\" Esc", "MFMNO2T150C4D4"},  // T only right after the opening
      {"\"CT\" Esc", "MFMNO2C4"},
      {"\"cde\" Esc", "MFMNO2C4D4E4"},
      {"Up Up \"C\" Esc", "MFMNO4C4"},  // the opening's octave changed in place
      {"\"C\" Up \"D\" Esc", "MFMNO2C4O3D4"},
      {"\"C\" F1 F1 Down \"D\" Esc", "MFMNO2C4O3D4"},  // one octave command for the three
      {"F2 F2 F2 F1 \"C\" Esc", "MFMNO1C4"},
      {"Up*9 \"C\" Esc", "MFMNO6C4"},
      {"Down*3 \"C\" Esc", "MFMNO0C4"},
      {"F9 F9 \"C\" Esc", "MFMNO2C16"},
      {"F9*9 \"C\" Esc", "MFMNO2C64"},
      {"F10*4 \"C\" Esc", "MFMNO2C1"},
      {"\"+C\" Esc", "MFMNO2C+4"},
      {"\"#C=D\" Esc", "MFMNO2C+4D+4"},
      {"\"-C\" Esc", "MFMNO2C-4"},
      {"\"-+C\" Esc", "MFMNO2C+4"},  // the sharp wins
      {"\"+CD\" Esc", "MFMNO2C+4D4"},
      {"\"CP.\" F9 \"P\" Esc", "MFMNO2C4P4.P8"},
      {"\"<C>D\" Esc", "MFMNO2<C4>D4"},
      {"\"CD\" Tab \"E\" Esc", "MFMNO2E4"},
      {"\"HIJKZ!9\" Esc", "MFMNO2"},
      {"\"CL\" Esc", "MFMNO2C4"},  // articulation only after a note or more
      {"\"CCLNS\" Esc", "MFMNO2C4C4MLMNMS"},
  };
  for (const KeysCase& c : cases) EXPECT_EQ(Composed(c.keys), c.tune) << c.keys;
}

TEST(MusicEditor, BackspaceErasesTheLastNote) {
  const KeysCase cases[] = {
      {"Backspace Esc", "MFMNO2"},  // never the opening
      {"Up Backspace Esc", "MFMNO3"},
      {"\"CD\" Backspace Esc", "MFMNO2C4"},
      {"\"CD-E\" Backspace Esc", "MFMNO2C4D4"},
      {"\"C.\" Backspace Esc", "MFMNO2C4"},
      {"\"C<\" Backspace Esc", "MFMNO2C4"},
      {"\"CP\" Backspace Esc", "MFMNO2C4"},
      {"\"C\" Up Backspace Esc", "MFMNO2C4"},
      {"\"C\" Backspace*3 Esc", "MFMNO2"},
      // Two-digit lengths: the digits go and the letter stays, for good.
      {"F9 F9 \"C\" Backspace Esc", "MFMNO2C"},
      {"F9 F9 \"C\" Backspace*3 Esc", "MFMNO2C"},
      {"\"C\" F9 F9 \"D\" Backspace Esc", "MFMNO2C4D"},
  };
  for (const KeysCase& c : cases) EXPECT_EQ(Composed(c.keys), c.tune) << c.keys;
}

TEST(MusicEditor, EditModeChangesTheTuneInPlace) {
  // Alt-E puts the cursor on position length / 2 + 4; Esc or Return ends
  // edit mode, the last Esc leaves the editor.
  const KeysCase cases[] = {
      {"\"C\" Alt-E \"#\" Esc Esc", "MFMNO2C#4"},  // on the 4 of C4
      {"\"C\" Alt-E \"=\" Esc Esc", "MFMNO2C+4"},
      {"\"C\" Alt-E \"-\" Return Esc", "MFMNO2C-4"},
      {"\"C\" Alt-E \"0\" Esc Esc", "MFMNO2C4"},
      {"\"C\" Alt-E \"8\" Esc Esc", "MFMNO2C8"},
      {"\"C\" Alt-E \"7\" Esc Esc", "MFMNO2C4"},
      {"\"C\" Alt-E \"3\" Esc Esc", "MFMNO2C3"},
      {"\"C\" Alt-E \"9\" Esc Esc", "MFMNO2C4"},
      {"\"C\" Alt-E \"#\" \"-\" Esc Esc", "MFMNO2C-4"},  // on the accidental it inserted
      // + and - count as digit-like, so on them an accidental goes in beside.
      {"\"+C\" Alt-E \"-\" Esc Esc", "MFMNO2C-+4"},
      {"\"C\" Alt-E Left \"e\" Esc Esc", "MFMNO2E4"},
      {"\"C\" Alt-E Left*4 \"L\" Esc Esc", "MFMLO2C4"},  // the N of the opening
      {"\"C\" Alt-E Left*9 \"S\" Esc Esc", "MFMSO2C4"},
      {"\"C\" Alt-E \"L\" Esc Esc", "MFMNO2C4"},         // L anywhere else
      {"\"C\" Alt-E Left*2 \"8\" Esc Esc", "MFMNO6C4"},  // an octave digit, at most 6
      {"\"C\" Alt-E Left*2 \"3\" Esc Esc", "MFMNO3C4"},
      {"\"CD\" Alt-E \".\" Esc Esc", "MFMNO2C4.D4"},  // on the D
      {"\"CD\" Alt-E \"<\" \">\" Esc Esc", "MFMNO2C4>D4"},
      {"\"CD\" Alt-E \"P\" Esc Esc", "MFMNO2C4P8D4"},
      {"\"CD\" Alt-E Right*5 \"#\" Esc Esc", "MFMNO2C4D#4"},
      {"\"CD\" Alt-E Left \"#\" \"#\" Esc Esc", "MFMNO2C#4D4"},
      {"\"C\" Up \"D\" Alt-E Left Delete Esc Esc", "MFMNO2C4D4"},  // an O goes with its digit
      {"\"CD\" Alt-E Delete Esc Esc", "MFMNO2C44"},
      {"\"CD\" Alt-E Right Delete*2 Esc Esc", "MFMNO2C4"},  // the cursor stays on the tune
      {"\"C\" Alt-E Left*4 Delete Esc Esc", "MFMNO2C4"},    // N is not deleted
      {"Alt-E Delete \"#\" \"P\" Esc Esc", "MFMNO2"},       // nothing under the cursor
  };
  for (const KeysCase& c : cases) EXPECT_EQ(Composed(c.keys), c.tune) << c.keys;
}

TEST(MusicEditor, EditModeInsertionsStopWhenTheTuneIsFull) {
  MusicEditorState st;
  std::string tune = "MFMNO2";
  while (tune.size() < 254) tune += "C4";
  st.musicString = tune;
  st.editColumn = static_cast<int16_t>(253 + kTuneColumnOffset);  // on the last C
  ApplyEditKey(st, 'P', 0);
  EXPECT_EQ(st.musicString.str(), tune);
  ++st.editColumn;
  ApplyEditKey(st, '#', 0);
  EXPECT_EQ(st.musicString.str(), tune.substr(0, 253) + "#4");
  ApplyEditKey(st, '.', 0);
  EXPECT_EQ(st.musicString.size(), 255u);
}

TEST(MusicEditor, PreviewsAndPlayback) {
  struct SoundCase {
    const char* keys;
    const char* log;
    long long end_ms;
  };
  const SoundCase cases[] = {
      {"\"C\" Esc", "0 on 262\n437 off\n", 499},
      {"\"+C\" Esc", "0 on 278\n437 off\n", 499},
      {"\"<C\" Esc", "0 on 131\n437 off\n", 499},
      // A key that is no command plays the last note again.
      {"\"C9\" Esc", "0 on 262\n437 off\n499 on 262\n936 off\n", 998},
      // The preview is heard at tempo 120 whatever the tune says; Space plays
      // the tune from a reset player.
      {"\"TC\" Space Esc", "0 on 262\n437 off\n499 on 262\n849 off\n", 899},
      // Space in edit mode does not reset: a pause at the tempo left behind.
      {"\"TC\" Space Tab \"P\" Alt-E Space Esc Esc", "0 on 262\n437 off\n499 on 262\n849 off\n", 1299},
      {"\"P\" Space Esc", "", 500},
  };
  for (const SoundCase& c : cases) {
    MusicRig rig(c.keys);
    MusicEditor(rig.ed);
    EXPECT_EQ(rig.SpeakerLog(), c.log) << c.keys;
    EXPECT_EQ(rig.NowMs(), c.end_ms) << c.keys;
  }
}

TEST(MusicEditor, ReturnWritesTheTuneIntoTheArtFile) {
  MusicRig rig("Return \"TCD\" Return Esc");
  rig.ed.st.cursorRow = 7;
  MusicEditor(rig.ed);
  EXPECT_EQ(rig.ArtAfterOpening(),
            "\x1B[07;01H"
            "\x1B[s\r\n\x1B[MFMNO2\x0E\x1B[u"
            "\x1B[07;01H"
            "\x1B[s\r\n\x1B[MFMNO2T150C4D4\x0E\x1B[u");
  EXPECT_EQ(rig.ed.music.lastString.str(), "MFMNO2T150C4D4");
  EXPECT_EQ(rig.ed.music.stringsWritten, 2);
  EXPECT_EQ(rig.ed.art.bookkeeping().lineByteCount, 14 + 6);
  // The message stands during the two seconds' wait.
  ASSERT_EQ(rig.peek.long_pause_screens.size(), 2u);
  const std::string& first_wait = rig.peek.long_pause_screens[0];
  EXPECT_EQ(first_wait.substr(9 * 81, 31), "         String Written to File");
  // Written at once, the tune is the last string of the next screen.
  const std::string& second_wait = rig.peek.long_pause_screens[1];
  EXPECT_EQ(second_wait.substr(15 * 81, 2 * 81), "Last String =" + std::string(36, ' ') + " F-2 Lowers Default Octave" +
                                                     std::string(5, ' ') + "\nMFMNO2" + std::string(74, ' ') + "\n");
}

TEST(MusicEditor, TunesLongerThan48AreTrimmedBeforeAnyKeyActs) {
  // 21 notes make 48 characters; the 22nd makes 50, and then each key,
  // Return and Esc included, only takes one note off.
  const std::string notes(22, 'C');
  MusicRig rig("\"" + notes + "\" Return Return Esc");
  MusicEditor(rig.ed);
  std::string tune = "MFMNO2";
  for (int i = 0; i < 21; ++i) tune += "C4";
  EXPECT_EQ(rig.ArtAfterOpening(), "\x1B[01;01H\x1B[s\r\n\x1B[" + tune + "\x0E\x1B[u");
  EXPECT_EQ(rig.ed.art.bookkeeping().lineByteCount, 54);
  EXPECT_EQ(rig.NowMs(), 22 * 499 + 500 + 2000);
  ASSERT_EQ(rig.peek.long_pause_screens.size(), 2u);
  const std::string row19 = rig.peek.long_pause_screens[0].substr(18 * 81, 81);
  // The 50 characters still show; "Max " stands after the 48 that are left.
  EXPECT_EQ(row19, "Enter Music Note : " + tune + "C4  Max      \n");
}

TEST(MusicEditor, EditModeMayGoPastTheLimitUntilTheNextKey) {
  const std::string notes(21, 'C');
  MusicRig rig("\"" + notes + "\" Alt-E Left \"P\" Esc \"X\" Esc");
  MusicEditor(rig.ed);
  // "P8" went in before the eleventh note, then the last note came off.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "C4";
  EXPECT_EQ(rig.ed.music.musicString.str(), "MFMNO2" + ten + "P8" + ten);
}

TEST(MusicEditor, CanvasCursorAndBottomRowsComeBack) {
  MusicRig rig("\"C\" Alt-E Left Esc Return Esc");
  Editor& ed = rig.ed;
  // As the main loop leaves things: H typed at (5,3), the cursor after it.
  ed.st.cursorColumn = 5;
  ed.st.cursorRow = 3;
  SyncCursor(ed);
  EmitCharacterAt(ed, 'H');
  ed.st.cursorColumn = 6;
  ed.pc.PutCell(CellIndexOf(40, 12), 219, 0x1E);
  RedrawStatusLine(ed);
  SyncCursor(ed);
  TextScreen before_screen;
  before_screen.page() = ed.pc.screen().page();
  const int16_t highest = ed.st.highestRow;

  OpenMusicEditor(ed);

  EXPECT_EQ(ScreenText(ed.pc.screen()), ScreenText(before_screen));
  EXPECT_TRUE(ed.pc.screen().page() == before_screen.page());  // attributes too
  EXPECT_EQ(ed.st.cursorColumn, 6);
  EXPECT_EQ(ed.st.cursorRow, 3);
  EXPECT_EQ(ed.st.highestRow, highest);
  EXPECT_FALSE(ed.snapshotHeld);

  // The replay stands at column 1 after the tune, so the next character
  // places itself.
  EmitCharacterAt(ed, 'i');
  EXPECT_EQ(rig.ArtAfterOpening(), std::string("\x1B[03;05H\x1B[0;37;40mH") +
                                       "\x1B[03;01H\x1B[s\r\n\x1B[MFMNO2C4\x0E\x1B[u"
                                       "\x1B[03;06Hi");
}

TEST(MusicEditor, AnOverlongTuneStaysOnItsRowAndIsTrimmedBack) {
  // "<" after a length goes in again and again, up to the 255 characters a
  // tune can hold; the tune then shows cut at column 80, and note entry
  // takes it back to 48 one key at a time.
  const std::string notes(21, 'C');
  MusicRig rig("\"" + notes + "\" Alt-E Left \"" + std::string(250, '<') + "\" Esc Esc*300");
  MusicEditor(rig.ed);
  ASSERT_GE(rig.peek.long_pause_screens.size(), 1u);
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "C4";
  const std::string full = "MFMNO2" + ten + std::string(207, '<') + ten + "C4";
  ASSERT_EQ(full.size(), 255u);
  const std::string& first_trim = rig.peek.long_pause_screens[0];
  EXPECT_EQ(first_trim.substr(18 * 81, 2 * 81),
            "Enter Music Note : " + full.substr(0, 61) + "\n" + std::string(80, ' ') + "\n");
  EXPECT_EQ(rig.ed.music.musicString.str(), "MFMNO2" + ten + std::string(22, '<'));
}

}  // namespace
}  // namespace ansireel::testing

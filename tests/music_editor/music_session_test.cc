/*
 * Plays whole editing sessions from key scripts and checks what the music editor shows, what it
 * writes to the art file and what it leaves of the canvas. A dump command inside a script saves
 * the page at that moment, and the test reads the saved page back once the run is over. Status is
 * checked before the dumps or the art, so a run that broke off is reported as such and not as a
 * wrong screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace ansireel::testing {
namespace {

constexpr const char* kOpenMusic = "Alt-6 Alt-7 Alt-8";
constexpr const char* kExit = "Esc \"Y\" \"N\"";

// A row of the screen: the text, blanks to column 80, the end of line.
std::string Row(const std::string& text) { return text + std::string(80 - text.size(), ' ') + "\n"; }

// Rows count from 1 and both ends are included, so 17, 17 gives one row. A dump that was never
// written is passed on as an empty string, and the comparison then has to catch it.
std::string Dumped(Session& s, const std::string& name, int first_row, int last_row) {
  return ScreenText(PageFromDump(s.dir.Read(name).value_or("")), first_row, last_row);
}

TEST(MusicSession, ScreenOfAFreshTune) {
  Session s;
  const SessionRun run = s.Run(std::string(kOpenMusic) + " dump enter.dump Esc " + kExit);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.report;
  // A new tune starts as MFMNO2. Its octave shows in the tune on row 19 and again on row 21, its
  // default duration of 4 on row 15, and there is no last string yet.
  EXPECT_EQ(Dumped(s, "enter.dump", 1, 25),
            "Press TAB to cancel String   Press T first to Change Tempo, Default is 120      \n"
            "                                                 Letter Notes A B C D E F G     \n"
            "                                                 will play as Key is pressed    \n"
            "   C#     D#            F#     G#     A#         Space Bar will play String     \n"
            "C      D      E      F      G      A      B      P writes P with duration       \n"
            "                                                 Return Key Imbeds String       \n"
            "               KEY of C                            (writes to ANSI File)        \n"
            "                                                 Period writes Sustain `.`      \n"
            "MFMN = Normal, MFML = Legato, MFMS = Staccato    BackSpace erases last note     \n"
            "                                                   `<` and `>` are entered      \n"
            "                                                    `#`  is   entered           \n"
            "Write shortest music Phrases possible              `+` and `-` are entered      \n"
            "  as long as continuity is preserved              F-9 Shortens Duration         \n"
            "                                                  F-10 Lengthens Duration       \n"
            "    F-9, F-10 Default Duration = 4                F-1 Raises Default Octave     \n"
            "Last String =                                     F-2 Lowers Default Octave     \n"
            "                                                                                \n"
            "                                                                                \n"
            "Enter Music Note : MFMNO2                                                       \n"
            "                                                                                \n"
            " ALT-E enters Edit Mode, ESC exits                ^ v ^ v  Octave   = O2        \n"
            "                                                                                \n"
            "   ESC to EXIT,   ALT-E to EDIT, Up-Down Arrow to change Octave Default         \n"
            "                                                                                \n"
            "Tunes sound through the ansireel music player    ANSI music on the PC speaker   \n");
}

TEST(MusicSession, SharpIndicatorExtendedKeysAndEditMode) {
  Session s;
  // The "+" is held until the next note: C enters as C+4, the letter, the sharp and the default
  // duration, and the sharp goes off again. F9 then takes the duration from 4 to 8 and Up the
  // octave from 2 to 3. Of the two Esc keys before the exit keys, the first leaves edit mode and
  // the second the music editor.
  const SessionRun run = s.Run(std::string(kOpenMusic) +
                               " \"+\" dump sharp.dump \"C\" dump note.dump F9 Up dump keys.dump"
                               " Alt-E dump edit.dump Esc dump back.dump Esc " +
                               kExit);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.report;
  // "Sharp ON " carries a blank at its end to be as long as "Sharp OFF", so 29 + 9 + 42 fills the
  // 80 columns in both states.
  EXPECT_EQ(Dumped(s, "sharp.dump", 17, 17), std::string(29, ' ') + "Sharp ON " + std::string(42, ' ') + "\n");
  EXPECT_EQ(Dumped(s, "note.dump", 17, 19), std::string(29, ' ') + "Sharp OFF" + std::string(42, ' ') + "\n" +
                                                std::string(80, ' ') + "\n" + "Enter Music Note : MFMNO2C+4" +
                                                std::string(52, ' ') + "\n");
  // After an extended key the octave line has one blank more in front.
  EXPECT_EQ(Dumped(s, "keys.dump", 15, 15),
            "    F-9, F-10 Default Duration = 8                F-1 Raises Default Octave     \n");
  // Up adds O3 to the tune at once, while the new duration of F9 adds nothing and shows only on
  // row 15.
  EXPECT_EQ(Dumped(s, "keys.dump", 19, 21),
            Row("Enter Music Note : MFMNO2C+4O3") + Row("") +
                " ALT-E enters Edit Mode, ESC exits                 ^ v ^ v  Octave   = O3       \n");
  EXPECT_EQ(Dumped(s, "edit.dump", 19, 20),
            Row("Enter Music Note : MFMNO2C+4O3") +
                "Right Arrow --->           \u2580      <--- Left Arrow                               \n");
  EXPECT_EQ(Dumped(s, "edit.dump", 25, 25),
            Row(" Delete works, but the program tries to restrict characters added and deleted."));
  // Leaving edit mode has to blank its arrow row and put the usual text back on row 25.
  EXPECT_EQ(Dumped(s, "back.dump", 20, 20), std::string(80, ' ') + "\n");
  EXPECT_EQ(Dumped(s, "back.dump", 25, 25),
            "Tunes sound through the ansireel music player    ANSI music on the PC speaker   \n");
}

TEST(MusicSession, OnlyTheWholeKeySequenceOpensTheEditor) {
  // Any other key breaks the sequence and is lost: neither X nor Y reaches
  // the canvas, and only the third attempt opens the editor.
  Session s;
  // Alt-6 X and Alt-6 Alt-7 Y are the two broken attempts, and the Alt-8 Alt-7 after them must not
  // count towards the third.
  const SessionRun run =
      s.Run(std::string("Down*2 Alt-6 \"X\" Alt-6 Alt-7 \"Y\" Alt-8 Alt-7 ") + kOpenMusic + " Return Esc " + kExit);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.report;
  // Down*2 from row 1 gives row 3. The cursor is saved before the CR LF and restored after the
  // 0x0E, so the tune leaves it where it was. The M after ESC[ is the first letter of the tune
  // itself.
  EXPECT_EQ(run.art, std::string(kArtOpening) + "\x1B[03;01H\x1B[s\r\n\x1B[MFMNO2\x0E\x1B[u" + ArtClosing(2));
}

// Two sessions type the same drawing, and only one makes a detour through the music editor. The
// "!" typed afterwards lands in the same cell only if the cursor came back too.
TEST(MusicSession, TheCanvasComesBackAsItWas) {
  Session with_music;
  Session without;
  const std::string drawing = "F8 \"Hello\" Down Tab \"World\" ";
  const SessionRun a = with_music.Run(drawing + kOpenMusic + " \"CDE\" Return \"FG\" Esc \"!\" dump final.dump Esc");
  const SessionRun b = without.Run(drawing + "\"!\" dump final.dump Esc");
  EXPECT_EQ(ScreenText(a.final_screen), ScreenText(b.final_screen));
  // The text comparison above prints readable rows when it fails; this one also catches
  // differences in the page that the text does not show.
  EXPECT_TRUE(a.final_screen.page() == b.final_screen.page());
}

}  // namespace
}  // namespace ansireel::testing

// Reading a recording back: the bookkeeping the recorder had when it stopped.
#include "files/recording_recovery.h"

#include <gtest/gtest.h>

#include "editor/main_loop.h"
#include "files/art_closing.h"
#include "files/picture_canvas.h"
#include "support/session.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

// Runs the main loop on the keys until they run out, as a recording stops.
void Draw(RecordingEditor& rig) {
  try {
    while (MainLoopPass(*rig.ed)) {
    }
  } catch (const InputEnded&) {
  }
}

struct BudgetCase {
  const char* what;
  const char* keys;
};

// Whatever the recording ended with, the budget read back from the file is
// the one the art stream had counted. (Not after an undo of typed text: its
// letters, drawn back cell by cell, look typed.)
TEST(RecordingRecovery, LineBudgetIsTheOneTheArtStreamCounted) {
  // clang-format off
  const BudgetCase kCases[] = {
      {"nothing drawn",         ""},
      {"typing",                "Right*4 Down*2 \"Hello\""},
      {"typing past a break",   "\"The quick brown fox jumps over the lazy dog and on\""},
      {"colour forms",          "F8 \"a\" Tab \"b\" F3 \"c\" F1 \"d\""},
      {"a tune",                "Down \"ab\" Alt-6 Alt-7 Alt-8 \"CDE\" Return Esc"},
      {"a tune, then typing",   "Alt-6 Alt-7 Alt-8 \"CDE\" Return Esc \"xyz\""},
      {"rows of characters",    "Down*3 Alt-1"},
      {"a row of blanks",       "Down*3 Alt-0"},
      {"typing after a row",    "Down*3 Alt-0 Up \"typed\""},
      {"scroll steps",          "Shift-F10 \"top\" Return*25 \"end\""},
      {"runs of characters",    "Down Shift-F1 Shift-F2"},
      {"the selected character", "Insert*5"},
      {"half-block pixels",     "Alt-X Right*3 Down*2 Backspace"},
      {"half-block, typing",    "Alt-X Right*3 Down*2 Backspace \"ab\""},
      {"a random fill",         "Alt-N \"y\" Down \"xy\""},
      {"lines in draw mode",    "F10*20 scrolllock on Right*5 Down*2 scrolllock off"},
      {"a font",                "Down*2 Alt-Y \"AB\" Backspace"},
      {"a flood fill",          "Down*4 \"ab\" Up Flood"},
      {"a font, then typing",   "Down*2 Alt-Y \"AB\" Backspace Down*8 \"cd\""},
  };
  // clang-format on
  for (const BudgetCase& c : kCases) {
    SCOPED_TRACE(c.what);
    RecordingEditor rig(c.keys);
    Draw(rig);
    const std::string art = rig.Art();
    EXPECT_EQ(RecoverRecording(art).art.lineByteCount, rig.ed->art.bookkeeping().lineByteCount);
  }
}

TEST(RecordingRecovery, CursorColoursTunesAndScrolledRowsComeFromTheFile) {
  RecordingEditor rig("Shift-F10 \"first\" Return*24 F8*2 F6 Tab \"last\" Alt-6 Alt-7 Alt-8 \"CDE\" Return Esc");
  Draw(rig);
  const RecoveredRecording r = RecoverRecording(rig.Art());
  EXPECT_EQ(r.foreground, 1);
  EXPECT_EQ(r.background, 1);
  EXPECT_EQ(r.attributeMode, 1);
  // The tune leaves the replay's cursor at column 1 of its row.
  EXPECT_EQ(r.cursorColumn, 1);
  EXPECT_EQ(r.cursorRow, 23);
  EXPECT_EQ(r.stringsWritten, 1);
  EXPECT_EQ(r.lastString, rig.ed->music.lastString.str());
  EXPECT_EQ(r.scrollCount, rig.ed->st.scrollCount);
  ASSERT_EQ(r.scrolledRows.size(), 2u);
  EXPECT_EQ(r.scrolledRows[0], "first" + std::string(74, ' '));
  EXPECT_EQ(ScreenText(r.page, 1, 23), ScreenText(rig.pc->screen(), 1, 23));
}

// Bytes from anywhere: whatever they hold, the readers give values the
// editor can start from, in bounded memory.
TEST(RecordingRecovery, AnyBytesGiveValuesInRange) {
  std::string noise;
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    const char kAlphabet[] = "\x1B[;0123456789HJKmsuM\x0E\r\n \xDBx\x1A";
    noise += kAlphabet[(seed >> 16) % (sizeof kAlphabet - 1)];
  }
  const std::string kInputs[] = {
      "",
      "\x1B",
      "\x1B[",
      "\x1B[99999;99999H\x1B[99;99;99m",
      "\x1B[M unterminated tune",
      "\x1B[s\r\n",
      std::string(100000, '\n'),
      std::string(5000, 'A'),
      noise,
  };
  for (const std::string& input : kInputs) {
    const RecoveredRecording r = RecoverRecording(input);
    EXPECT_GE(r.cursorColumn, 1);
    EXPECT_LE(r.cursorColumn, 80);
    EXPECT_GE(r.cursorRow, 1);
    EXPECT_LE(r.cursorRow, 23);
    EXPECT_GE(r.art.lineByteCount, 0);
    EXPECT_LT(r.art.lineByteCount, 55);
    EXPECT_GE(r.foreground, 0);
    EXPECT_LE(r.foreground, 7);
    EXPECT_GE(r.background, 0);
    EXPECT_LE(r.background, 7);
    EXPECT_LE(r.scrollCount, INT16_MAX);
    EXPECT_EQ(static_cast<size_t>(r.scrollCount - 23), r.scrolledRows.size());
    const ClosingScan scan = ScanClosing(input, input.size());
    EXPECT_NE(scan.verdict, ClosingVerdict::kOwn);
    const OpenedPicture picture = PictureCanvas(input);
    EXPECT_GE(picture.rows, 0);
    EXPECT_EQ(picture.rowsLeftOut, std::max(0, picture.rows - 23));
  }
}

}  // namespace
}  // namespace ansireel::testing

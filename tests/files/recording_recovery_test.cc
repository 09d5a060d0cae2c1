// Reading a recording back: the bookkeeping the recorder had when it stopped.
#include "files/recording_recovery.h"

#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "platform/program_end.h"
#include "support/session.h"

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
// the one the art stream had counted.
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
      {"a font, then typing",   "Down*2 Alt-Y \"AB\" Backspace Down*8 \"cd\""},
  };
  // clang-format on
  for (const BudgetCase& c : kCases) {
    SCOPED_TRACE(c.what);
    RecordingEditor rig(c.keys);
    Draw(rig);
    const std::string art = rig.Art();
    EXPECT_EQ(RecoverRecording(art).lineByteCount, rig.ed->art.bookkeeping().lineByteCount);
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
  EXPECT_EQ(r.lastString, rig.ed->st.lastString.str());
  EXPECT_EQ(r.scrollCount, rig.ed->st.scrollCount);
  ASSERT_EQ(r.scrolledRows.size(), 2u);
  EXPECT_EQ(r.scrolledRows[0], "first" + std::string(74, ' '));
  EXPECT_EQ(ScreenText(r.page, 1, 23), ScreenText(rig.pc->screen(), 1, 23));
}

}  // namespace
}  // namespace ansireel::testing

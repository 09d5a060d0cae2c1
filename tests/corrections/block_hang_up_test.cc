// A hang-up (here: the input ends) in the middle of a block selection: both
// files are complete, and the canvas is left without the reverse video, a
// moved block back where it was.
#include <gtest/gtest.h>

#include "colour/colour_support.h"
#include "editor/main_loop.h"
#include "headless/script.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

struct HungUp {
  ProgramEnd result;
  TextScreen screen;  // as the run left it
  std::string art;
  std::string text;
};

HungUp RunUntilTheInputEnds(const std::string& keys) {
  TempDir dir;
  ScriptError error;
  auto script = ParseScript("Return " + keys, &error);
  EXPECT_TRUE(script) << error.message;
  HeadlessHost host(std::move(*script), nullptr);
  FileSystem fs(dir.path());
  PcConsole pc(host);
  Editor ed(pc, fs);
  HungUp out;
  out.result = RunEditor(ed);
  out.screen = pc.screen();
  out.art = dir.Read("y.ANS").value_or("");
  out.text = dir.Read("y.TXT").value_or("");
  return out;
}

TEST(BlockHangUp, LeavesCompleteFilesAndTheCanvasWithoutReverseVideo) {
  const char* const stages[] = {
      "Block Right*2 Down",                             // the first corner marked
      "Block Right*2 Down Block",                       // the block shown, waiting for an action
      "Block Right*2 Down Block \"m\" Down*5 Right*9",  // a move waiting for its Return
  };
  for (const char* stage : stages) {
    SCOPED_TRACE(stage);
    const HungUp run = RunUntilTheInputEnds(std::string("\"abc\" Return \"def\" Up Left*3 ") + stage);
    EXPECT_EQ(run.result.status, 3);
    // Row 1 shows the saving message by then; the text companion has it.
    EXPECT_EQ(run.text.substr(0, 5), "abc  ");
    EXPECT_EQ(ScreenText(run.screen, 2, 3), Row("def") + Row());
    for (int i = CellIndexOf(1, 2); i < CellIndexOf(1, 24); ++i) ASSERT_EQ(run.screen.GetCell(i).attribute, 0x07) << i;
    // The closing names the highest row the cursor reached.
    const size_t closing = run.art.rfind("\x1B[s\r\x1B[u\x1B[");
    ASSERT_NE(closing, std::string::npos);
    const int closing_row = std::stoi(run.art.substr(closing + 9, 2));
    EXPECT_EQ(run.art.substr(run.art.size() - ArtClosing(closing_row).size()), ArtClosing(closing_row));
    EXPECT_EQ(PageDiff(Replay(run.art), run.screen, 2, 23), "");
    EXPECT_EQ(Replay(run.art).RowText(1).substr(0, 4), "abc ");
    EXPECT_EQ(run.text.size(), static_cast<size_t>(closing_row + 1) * 81);
  }
}

}  // namespace
}  // namespace ansireel::testing

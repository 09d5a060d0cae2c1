// --open: a new recording whose canvas starts as any ANSI picture.
#include <gtest/gtest.h>

#include <string>

#include "support/bbs_page.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Rows of another program's picture: colours, bright and blinking cells, a
// blank row, and more rows than the canvas has.
std::string TallPicture(int rows) {
  std::string file = "\x1B[0m\x1B[2J\x1B[1;33;44mYellow on blue\x1B[0m  \x1B[5;31mblinking red\x1B[0m\r\n\r\n";
  file += "\x1B[1;37;41m\xDB\xB2\xB1\xB0 bright after blink\x1B[0m\r\n";
  for (int r = 4; r <= rows; ++r) file += "row " + std::to_string(r) + "\r\n";
  return file + "\x1A" + "SAUCE00 and anything after the end of text is not drawn";
}

TEST(OpenPicture, TheCanvasStartsAsThePictureAndTheArtFileDrawsItFirst) {
  Session s;
  s.dir.Write("scene.ans", TallPicture(30));
  s.options.recording.openPath = s.dir.File("scene.ans");
  const SessionRun run = s.Run("dump start.dump Down*24 \"!\"", "new");
  ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
  const TextScreen start = PageFromDump(s.dir.Read("start.dump").value_or(""));
  const TextScreen picture = PictureOf(TallPicture(23));
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    ASSERT_EQ(start.GetCell(i), picture.GetCell(i)) << "cell " << i;
  }
  EXPECT_EQ(ScreenText(start, 24, 24).substr(0, 23), " 7 ROWS LEFT OUT BELOW ");
  // The new art file draws the picture, then what was drawn after it.
  TextScreen expected = picture;
  expected.PutCell(CellIndexOf(1, 23), '!', 0x07);
  const TextScreen replayed = PictureOf(run.art);
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    ASSERT_EQ(replayed.GetCell(i), expected.GetCell(i)) << "cell " << i;
  }
  EXPECT_EQ(run.art.substr(0, 4), "\x1B[2J");
  // The text companion holds the picture's rows.
  ASSERT_EQ(run.text.size(), 23u * 81);
  EXPECT_EQ(run.text.substr(0, 14), "Yellow on blue");
  EXPECT_EQ(run.text.substr(22 * 81, 7), "!ow 23 ");
}

TEST(OpenPicture, AFileThatCannotBeReadEndsTheRunBeforeAnyFileIsMade) {
  Session s;
  s.options.recording.openPath = s.dir.File("missing.ans");
  const SessionRun run = s.Run("\"x\"", "new");
  EXPECT_EQ(run.outcome.status, 2);
  EXPECT_NE(run.outcome.report.find("missing.ans"), std::string::npos);
  EXPECT_FALSE(s.dir.Exists("new.ANS"));
}

}  // namespace
}  // namespace ansireel::testing

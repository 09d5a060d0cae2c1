// A drawing made in two sittings: a script, then --continue with another.
#include <gtest/gtest.h>

#include <string>

#include "app/recording_options.h"
#include "support/bbs_page.h"
#include "support/session.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

// What an ANSI terminal shows after replaying the file: canvas rows only.
std::string ReplayedCanvas(const std::string& art) {
  const TextScreen screen = PictureOf(art);
  std::string cells;
  for (int i = 0; i < CellIndexOf(1, 24); ++i) {
    const Cell cell = screen.GetCell(i);
    cells += static_cast<char>(cell.character);
    cells += static_cast<char>(cell.attribute);
  }
  return cells;
}

struct Sittings {
  SessionRun whole;  // both sittings in one run
  std::string art;   // after the second sitting
  std::string text;
  HeadlessOutcome second;
  TextScreen screen;
};

Sittings Split(const std::string& first, const std::string& second) {
  Sittings out;
  Session whole;
  out.whole = whole.Run(first + "\n" + second, "pic");
  Session split;
  split.Run(first, "pic");
  split.options.recording.continueName = "pic";
  out.second = split.RunRaw(second + "\ndump final.dump\n");
  out.art = split.dir.Read("pic.ANS").value_or("");
  out.text = split.dir.Read("pic.TXT").value_or("");
  out.screen = PageFromDump(split.dir.Read("final.dump").value_or(""));
  return out;
}

struct SplitCase {
  const char* what;
  const char* first;
  const char* second;
  bool same_bytes;  // the second sitting starts as the art stream would go on
};

// The second sittings start by placing the cursor: the first character
// after a break gets its cursor position and colour form, and so it does
// in one run only when the cursor moved and the colours changed.
TEST(ContinueRecording, TwoSittingsReplayAsOneAndWriteOneTextCompanion) {
  // clang-format off
  const SplitCase kCases[] = {
      {"typing in colours",
       "Right*4 Down*2 F8 \"Hello\" Tab \"World\"",
       "Up*30 Left*80 Down*5 F8 \"More text\"", true},
      {"lines past the budget",
       "\"The quick brown fox jumps over the lazy dog, twice over.\" Return \"And a second row\"",
       "Up*30 Left*80 Down*4 Tab \"then more typing that runs on past the budget of a line\"", true},
      {"scrolled rows",
       "Shift-F10 \"top row\" Return*25 \"bottom\" Shift-F10",
       "Up*30 Left*80 Down*3 F8 \"after the scroll\" Down*30 Return", true},
      {"rows, a tune",
       "Down*3 Alt-1 Down Alt-0 Alt-6 Alt-7 Alt-8 \"CDE\" Return Esc \"x\"",
       "Up*30 Left*80 Down*6 F7 \"y\"", true},
      {"undo and flood fill",
       "Down*2 \"typed twice\" Undo Down \"kept\" Up*2 Flood",
       "Up*30 Left*80 Down*6 \"z\" Undo \"w\"", false},
      {"fonts, lines, half-blocks",
       "Down*2 Alt-Y \"AB\" Backspace Down*6 F10*20 scrolllock on Right*5 Down*2 scrolllock off",
       "Up*30 Left*80 Down*15 Alt-X Right*3 Down*2 Backspace F8 \"z\"", false},
  };
  // clang-format on
  for (const SplitCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const Sittings s = Split(c.first, c.second);
    EXPECT_EQ(s.second.status, kStatusEndOfScript) << s.second.report;
    EXPECT_EQ(ReplayedCanvas(s.art), ReplayedCanvas(s.whole.art));
    EXPECT_EQ(ScreenText(s.screen, 1, 23), ScreenText(s.whole.final_screen, 1, 23));
    EXPECT_EQ(s.text, s.whole.text);
    if (c.same_bytes) {
      EXPECT_EQ(s.art, s.whole.art);
    }
  }
}

TEST(ContinueRecording, ThreeSittingsAreOneToo) {
  const std::string sittings[] = {"Down \"one\"", "Up*30 Left*80 Down*3 F8 \"two\"",
                                  "Up*30 Left*80 Down*5 F6 \"three\""};
  Session whole;
  const SessionRun one = whole.Run(sittings[0] + " " + sittings[1] + " " + sittings[2], "pic");
  Session split;
  split.Run(sittings[0], "pic");
  split.options.recording.continueName = "pic";
  split.RunRaw(sittings[1]);
  split.RunRaw(sittings[2]);
  EXPECT_EQ(split.dir.Read("pic.ANS"), one.art);
  EXPECT_EQ(split.dir.Read("pic.TXT"), one.text);
}

TEST(ContinueRecording, StartsOnTheCanvasWithoutTitleOrNameDialogue) {
  Session s;
  s.Run("Right*2 \"drawn\"", "pic");
  s.options.recording.continueName = "pic.ANS";  // the extension may be given
  const HeadlessOutcome out = s.RunRaw("dump start.dump \"!\"");
  EXPECT_EQ(out.status, kStatusEndOfScript) << out.report;
  const TextScreen start = PageFromDump(s.dir.Read("start.dump").value_or(""));
  EXPECT_EQ(ScreenText(start, 1, 1), "  drawn" + std::string(73, ' ') + "\n");
  // The cursor stood where the drawing stopped.
  EXPECT_EQ(s.dir.Read("pic.TXT").value_or("").substr(0, 9), "  drawn! ");
}

struct RefusalCase {
  const char* what;
  std::string file;
  const char* says;
};

TEST(ContinueRecording, RefusesFilesItCannotCarryOnAndLeavesThemAlone) {
  Session made;
  const std::string art = made.Run("\"abc\"", "pic").art;
  const size_t closing = art.find("\x1B[s\r\x1B[u");
  ASSERT_NE(closing, std::string::npos);
  std::string wrong_row = art;
  wrong_row.replace(closing + 9, 2, "99");
  // clang-format off
  const RefusalCase kCases[] = {
      {"another program's text",  "just some text\r\n",                       "was not written by ansireel"},
      {"another picture",         "\x1B[2J\x1B[1;31mred\x1B[0m\r\n\x1A",      "was not written by ansireel"},
      {"no closing at all",       art.substr(0, closing),                     "was not written by ansireel"},
      {"a closing cut short",     art.substr(0, art.size() - 6),              "damaged closing"},
      {"a row no closing names",  wrong_row,                                  "damaged closing"},
      {"bytes after the closing", art + "junk",                               "damaged closing"},
      {"a broken SAUCE record",   art + "SAUCE00" + std::string(97, ' ') + "\x05" + std::string(23, '\0'),
                                                                              "damaged closing"},
  };
  // clang-format on
  for (const RefusalCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.dir.Write("pic.ANS", c.file);
    s.options.recording.continueName = "pic";
    const HeadlessOutcome out = s.RunRaw("\"x\" Esc \"y\" \"n\"");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.report.find(c.says), std::string::npos) << out.report;
    EXPECT_NE(out.report.find("ansireel --open " + s.dir.File("pic.ANS")), std::string::npos) << out.report;
    EXPECT_EQ(out.report.find('\n'), std::string::npos);
    EXPECT_EQ(s.dir.Read("pic.ANS"), c.file);
    EXPECT_FALSE(s.dir.Exists("pic.TXT"));
  }
}

// Another editor recording into the file: refused before anything is read
// or cut, and the lock is held for the run once taken.
TEST(ContinueRecording, RefusesAFileAnotherEditorRecordsAndHoldsItsLock) {
  Session s;
  const SessionRun first = s.Run("\"abc\"", "pic");
  {
    FileSystem other(s.dir.path());
    ASSERT_TRUE(other.Lock("pic.ANS", /*create=*/false));
    s.options.recording.continueName = "pic";
    const HeadlessOutcome out = s.RunRaw("\"x\" Esc \"y\" \"n\"");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.report.find("pic.ANS is in use"), std::string::npos) << out.report;
    EXPECT_EQ(out.report.find('\n'), std::string::npos);
    EXPECT_EQ(s.dir.Read("pic.ANS"), first.art);
    EXPECT_EQ(s.dir.Read("pic.TXT"), first.text);
  }
  FileSystem fs(s.dir.path());
  const RecordingStart start = PrepareRecording(s.options.recording, fs, nullptr);
  ASSERT_TRUE(start.continued);
  FileSystem other(s.dir.path());
  EXPECT_FALSE(other.Lock("pic.ANS", /*create=*/false));
}

// The text companion gets the rows that scrolled away before the art file's
// closing is cut: a disk that cannot take them leaves the art file whole.
TEST(ContinueRecording, AFullDiskAtTheStartLeavesTheArtFileWhole) {
  Session s;
  const std::string art = s.Run("Shift-F10 \"top\" Return*25", "pic").art;
  s.options.recording.continueName = "pic";
  s.options.faults.disk_space_bytes = 100;
  const HeadlessOutcome out = s.RunRaw("\"x\"");
  EXPECT_EQ(out.status, 28) << out.report;
  EXPECT_EQ(s.dir.Read("pic.ANS"), art);
}

TEST(ContinueRecording, AMissingFileEndsTheRunWithItsErrorNumber) {
  Session s;
  s.options.recording.continueName = "gone";
  const HeadlessOutcome out = s.RunRaw("\"x\"");
  EXPECT_EQ(out.status, 2);  // ENOENT
  EXPECT_NE(out.report.find("gone.ANS"), std::string::npos) << out.report;
  EXPECT_FALSE(s.dir.Exists("gone.ANS"));
}

}  // namespace
}  // namespace ansireel::testing

// Every one of the 256 codes, selected and drawn by every path that draws
// the selected character (and typed, where it is a key that types): the
// screen, NAME.TXT and the replay of NAME.ANS agree, and no code the
// console takes as a control ever reaches the canvas or the art file.
#include "pc/console_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "colour/colour_support.h"
#include "pc/console_driver.h"
#include "pc/display.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

constexpr int kFirstSelected = 176;  // the strip's start value selects it

// The page a replay shows: the file up to its first 0x1A, as every viewer
// reads it.
TextScreen ReplayToEnd(const std::string& art) {
  Display display;
  ConsoleDriver driver(display);
  driver.Write(std::string_view(art).substr(0, art.find('\x1A')));
  return display.screen;
}

std::string DrawEveryWay(int code) {
  const int steps = (code - kFirstSelected + 256) % 256;
  std::string keys = steps > 0 ? "F10*" + std::to_string(steps) + "\n" : "";
  keys += "Insert Down Shift-F1 Down Alt-1 Alt-4 Down Down Down Shift-F8\n";
  keys += "Down Block Right Right Down Block \"f\" \"c\"\n";
  keys += "Down Down Down Flood\n";
  keys += "scrolllock on wait 100 Right Right Down wait 100 scrolllock off wait 100\n";
  const bool types = code != 0 && code != 8 && code != 9 && code != 13 && code != 27;
  if (types) keys += "Down byte:" + std::to_string(code) + "\n";
  return keys;
}

TEST(ConsoleControls, AreTheSevenTheConsoleActsOn) {
  std::string controls;
  for (int code = 0; code < 256; ++code) {
    if (ConsoleTakesAsControl(static_cast<uint8_t>(code))) controls += std::to_string(code) + " ";
  }
  EXPECT_EQ(controls, "7 8 9 10 13 26 27 ");
}

TEST(ConsoleControls, ScreenTextCompanionAndReplayAgreeForEveryCode) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    Session s;
    const SessionRun run = s.Run(DrawEveryWay(code), "pic");
    ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
    const TextScreen replay = ReplayToEnd(run.art);
    ASSERT_EQ(PageDiff(replay, run.final_screen, 1, 23), "");
    // The art file ends with its closing and nothing before it ends the
    // replay early.
    EXPECT_EQ(run.art.find('\x1A'), run.art.size() - 1);
    bool drawn = false;
    for (int i = 0; i < CellIndexOf(1, 24); ++i) {
      const uint8_t character = run.final_screen.GetCell(i).character;
      EXPECT_FALSE(ConsoleTakesAsControl(character)) << "cell " << i;
      drawn = drawn || character == code;
    }
    if (code != ' ') {
      EXPECT_EQ(drawn, !ConsoleTakesAsControl(static_cast<uint8_t>(code)));
    }
    // NAME.TXT: the rows as the screen holds them, 79 characters each.
    for (size_t line = 0, row = 1; line < run.text.size(); line += 81, ++row) {
      std::string expected;
      for (int c = 1; c <= 79; ++c) {
        expected += static_cast<char>(run.final_screen.GetCell(CellIndexOf(c, static_cast<int>(row))).character);
      }
      ASSERT_EQ(run.text.substr(line, 81), expected + "\r\n") << "row " << row;
    }
    EXPECT_GE(run.text.size(), 81u * 10);
  }
}

// A code that cannot be drawn is refused where it would be drawn: a beep,
// and row 24 says so; nothing reaches the canvas or the art file (Alt-Q's
// character, on the screen only, is refused as well).
TEST(ConsoleControls, ARefusedCodeBeepsAndSaysWhy) {
  for (const char* path : {"Insert", "Alt-Q", "Shift-F1", "Alt-1", "Alt-4", "Shift-F8", "Flood",
                           "Block Right Block \"f\"", "scrolllock on wait 100 Right"}) {
    SCOPED_TRACE(path);
    Session s;
    const SessionRun run = s.Run(std::string("F10*106 ") + path, "pic");  // 176 + 106 = 282: code 26
    EXPECT_EQ(run.final_screen.RowText(24).substr(0, 24), " CODE 26 CANNOT BE DRAWN");
    for (int i = 0; i < CellIndexOf(1, 24); ++i) EXPECT_EQ(run.final_screen.GetCell(i).character, ' ');
    EXPECT_NE(run.outcome.speaker_log.find(" on 2650"), std::string::npos);
    EXPECT_EQ(run.art.find('\x1A'), run.art.size() - 1);
    EXPECT_EQ(ReplayToEnd(run.art).RowText(1), std::string(80, ' '));
  }
}

}  // namespace
}  // namespace ansireel::testing

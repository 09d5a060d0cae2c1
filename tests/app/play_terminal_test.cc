// `ansireel play` on a pseudo-terminal: the keys, the progress row, the
// terminal given back after the end, a SIGTERM and bad input, standard
// input as the file; render refusing the terminal as its input.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/sauce_fixture.h"
#include "support/session.h"
#include "terminal/pty_process.h"
#include "terminal/pty_screen.h"

namespace ansireel::testing {
namespace {

constexpr int kWaitMs = 10000;

// A file that takes minutes at 300 bps: a title row, then rows of digits,
// then the last row.
std::string LongFile() {
  std::string file = "\x1B[2J\x1B[1;1HSTART\r\n";
  for (int i = 0; i < 40; ++i) file += std::string(60, static_cast<char>('0' + i % 10)) + "\r\n";
  return file + "\x1B[25;1HTHE END";
}

// `ansireel play` (or another command) on an xterm, 26 rows unless told.
class PlayRun : public PtyScreen {
 public:
  PlayRun(std::vector<std::string> args, int rows = 26) : PtyScreen(Options(std::move(args), rows)) {}

  static PtyProcess::Options Options(std::vector<std::string> args, int rows) {
    PtyProcess::Options o;
    o.argv = std::move(args);
    o.rows = rows;
    o.environment = {"TERM=xterm"};
    return o;
  }
};

TEST(PlayTerminal, KeysPauseSpeedEndAndQuit) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.process().started());
  ASSERT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  EXPECT_TRUE(run.WaitForRow(26, "300 bps")) << run.Row(26);
  EXPECT_NE(run.Row(26).find("long.ans"), std::string::npos) << run.Row(26);
  run.process().Send(" ");
  ASSERT_TRUE(run.WaitForRow(26, "paused")) << run.Row(26);
  run.process().Send(" ++");
  ASSERT_TRUE(run.WaitForRow(26, "2400 bps")) << run.Row(26);
  run.process().Send("-");
  ASSERT_TRUE(run.WaitForRow(26, "1200 bps")) << run.Row(26);
  run.process().Send("\x1B[F");  // End
  ASSERT_TRUE(run.WaitForRow(25, "THE END")) << run.Row(25);
  // The total is the file's time at this speed: 2511 bytes at 1200 bps.
  EXPECT_TRUE(run.WaitForRow(26, "/ 0:20")) << run.Row(26);
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_TRUE(ModesRestored(run.process()));
  EXPECT_TRUE(ScreenGivenBack(run.process().output()));
}

TEST(PlayTerminal, FilesInTurnWithTheirTitles) {
  TempDir dir;
  SauceFields sauce;
  sauce.title = "First Picture";
  sauce.author = "Artist";
  dir.Write("long.ans", LongFile() + "\x1A" + SauceBlock(sauce));
  dir.Write("two.ans", "\x1B[3;1HSECOND");
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), dir.File("two.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.WaitForRow(26, "\"First Picture\" by Artist")) << run.Row(26);
  EXPECT_NE(run.process().output().find("\x1B]2;long.ans - First Picture - ansireel\x07"), std::string::npos);
  ASSERT_TRUE(run.WaitForRow(2, "0000000000")) << run.Row(2);
  run.process().Send("\x1B[H");  // Home: the file again, on a fresh page
  ASSERT_TRUE(run.WaitFor([&] { return run.Row(2).find('0') == std::string::npos; })) << run.Row(2);
  EXPECT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  run.process().Send("n");
  ASSERT_TRUE(run.WaitForRow(3, "SECOND")) << run.Row(3);
  EXPECT_TRUE(run.WaitForRow(26, "two.ans")) << run.Row(26);
  EXPECT_EQ(run.Row(1).find("START"), std::string::npos) << run.Row(1);
  // The last file's picture stays until a key that goes on: Space,
  // Return or n; any other key is no way out.
  ASSERT_TRUE(run.WaitForRow(26, "0:00 / 0:00")) << run.Row(26);
  EXPECT_EQ(run.process().Wait(300), -1);
  run.process().Send("x");
  EXPECT_EQ(run.process().Wait(300), -1);
  run.process().Send(" ");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_NE(run.process().output().rfind("\x1B[23;0t"), std::string::npos) << "the title put back";
  EXPECT_TRUE(ModesRestored(run.process()));
}

TEST(PlayTerminal, TooSmallUntilResizedAndLoopStartsOver) {
  TempDir dir;
  dir.Write("short.ans", "\x1B[2J\x1B[2;1HLOOPED");
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("short.ans"), "--baud", "300", "--loop", "--no-sound"}, 23);
  ASSERT_TRUE(run.WaitFor([&] {
    for (int r = 1; r <= 24; ++r) {
      if (run.Row(r).find("at least 80 x 25") != std::string::npos) return true;
    }
    return false;
  }));
  run.Resize(80, 26);
  ASSERT_TRUE(run.WaitForRow(2, "LOOPED")) << run.Row(2);
  // Shown, held, started over: a fresh page, drawn again.
  ASSERT_TRUE(run.WaitFor([&] { return run.Row(2).find('L') == std::string::npos; })) << run.Row(2);
  EXPECT_TRUE(run.WaitForRow(2, "LOOPED")) << run.Row(2);
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_TRUE(ModesRestored(run.process()));
}

// A terminal one row short shows 24 rows of the page, those around the
// cursor; the window title names the row left out. The terminal was asked
// to become 80 x 25 and is asked back to its own size at the end.
TEST(PlayTerminal, TwentyFourRowsShowTheViewAroundTheCursor) {
  TempDir dir;
  dir.Write("tall.ans", "\x1B[2J\x1B[1;1HTOP\x1B[12;1HMIDDLE\x1B[25;1HBOTTOM");
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("tall.ans"), "--baud", "0", "--no-sound"}, 24);
  ASSERT_TRUE(run.WaitForRow(24, "BOTTOM")) << run.Row(24);
  EXPECT_TRUE(run.WaitForRow(11, "MIDDLE")) << run.Row(11);
  EXPECT_TRUE(run.WaitFor([&] { return run.process().output().find("row 1 hidden - tall.ans") != std::string::npos; }));
  EXPECT_NE(run.process().output().find("\x1B[8;25;80t"), std::string::npos);
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_NE(run.process().output().rfind("\x1B[8;24;80t"), std::string::npos) << "the size asked back";
  EXPECT_TRUE(ModesRestored(run.process()));
}

// At the end of a file the speed keys still change the speed, and the
// total time counts the tunes the file plays.
TEST(PlayTerminal, AtTheEndSpeedKeysActAndTheTotalHoldsTheTunes) {
  TempDir dir;
  // Four seconds of tune (two whole notes at tempo 120), a few bytes.
  dir.Write("tune.ans",
            "\x1B[MT120L1CC\x0E"
            "DONE");
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("tune.ans"), "--baud", "0"});
  ASSERT_TRUE(run.WaitForRow(26, "/ 0:04")) << run.Row(26);
  EXPECT_EQ(run.Row(1).find("DONE"), std::string::npos) << "known before the tune has played";
  ASSERT_TRUE(run.WaitForRow(1, "DONE")) << run.Row(1);
  run.process().Send("-");
  EXPECT_TRUE(run.WaitForRow(26, "115200 bps")) << run.Row(26);
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
}

// Paused, a resized terminal gets the page drawn again at once.
TEST(PlayTerminal, PausedThePageIsDrawnAgainAfterAResize) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  run.process().Send(" ");
  ASSERT_TRUE(run.WaitForRow(26, "paused")) << run.Row(26);
  const size_t before = run.process().output().size();
  run.Resize(90, 30);
  EXPECT_TRUE(run.WaitFor([&] { return run.process().output().find("START", before) != std::string::npos; }));
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
}

// While the page cannot be seen, the replay's clock stands still.
TEST(PlayTerminal, ATooSmallTerminalStopsTheClock) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.WaitForRow(26, "0:00 /")) << run.Row(26);
  run.Resize(60, 20);
  ASSERT_TRUE(run.WaitForRow(0, "at least 80 x 25"));
  run.process().ReadUntilQuiet(3000, 3500);
  run.Resize(80, 26);
  ASSERT_TRUE(run.WaitForRow(26, "300 bps")) << run.Row(26);
  const std::string row = run.Row(26);
  EXPECT_TRUE(row.find("0:00 /") != std::string::npos || row.find("0:01 /") != std::string::npos) << row;
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
}

TEST(PlayTerminal, SigtermGivesTheTerminalBack) {
  TempDir dir;
  dir.Write("long.ans", LongFile());
  PlayRun run({ANSIREEL_BINARY, "play", dir.File("long.ans"), "--baud", "300", "--no-sound"});
  ASSERT_TRUE(run.WaitForRow(1, "START")) << run.Row(1);
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
  EXPECT_TRUE(ModesRestored(run.process()));
  EXPECT_TRUE(ScreenGivenBack(run.process().output()));
}

TEST(PlayTerminal, ExitsAtTheEndOfAPipe) {
  TempDir dir;
  dir.Write("small.ans",
            "\x1B[2J\x1B[5;5HPIPED\x1A"
            "never drawn");
  PlayRun run(
      {"/bin/sh", "-c",
       "cat '" + dir.File("small.ans") + "' | " + ANSIREEL_BINARY + " play - --baud 0 --exit-at-end --no-sound"});
  EXPECT_TRUE(run.WaitForRow(5, "PIPED")) << run.Row(5);
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_EQ(run.process().output().find("never drawn"), std::string::npos);
  EXPECT_TRUE(ModesRestored(run.process()));
}

// A pipe's SAUCE record comes after its picture: its title is shown once
// it has arrived.
TEST(PlayTerminal, APipesSauceTitleIsShownWhenItArrives) {
  TempDir dir;
  SauceFields sauce;
  sauce.title = "Piped Title";
  dir.Write("titled.ans", "\x1B[2J\x1B[5;1HPIPED\x1A" + SauceBlock(sauce));
  PlayRun run(
      {"/bin/sh", "-c", "cat '" + dir.File("titled.ans") + "' | " + ANSIREEL_BINARY + " play - --baud 0 --no-sound"});
  EXPECT_TRUE(run.WaitForRow(5, "PIPED")) << run.Row(5);
  EXPECT_TRUE(run.WaitForRow(26, "\"Piped Title\"")) << run.Row(26);
  EXPECT_TRUE(run.WaitFor([&] { return run.process().output().find("Piped Title - ansireel") != std::string::npos; }));
  run.process().Send("q");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
}

TEST(PlayTerminal, BadInputLeavesTheTerminalUntouched) {
  TempDir dir;
  dir.Write("good.ans", "x");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"play", dir.File("good.ans"), dir.File("missing.ans")}, "missing.ans: No such file or directory"},
      {{"play", dir.path()}, "Is a directory"},
      {{"play", "-"}, "standard input"},
      {{"play", dir.File("good.ans"), "--speed", "3"}, "unknown option --speed"},
      {{"play", dir.File("good.ans"), "--baud", "100"}, "--baud"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ANSIREEL_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    PlayRun run(argv);
    EXPECT_NE(run.process().Wait(kWaitMs), 0) << c.message;
    run.process().ReadUntilQuiet(100, 1000);
    EXPECT_NE(run.process().output().find(c.message), std::string::npos) << run.process().output();
    EXPECT_EQ(run.process().output().find("\x1B[?1049h"), std::string::npos) << c.message;
  }
}

// render shares the player's reader of files: its refusal of the terminal
// as input is worded for both commands, and no picture is left.
TEST(PlayTerminal, RenderRefusesTheTerminalAsInput) {
  TempDir dir;
  PlayRun run({ANSIREEL_BINARY, "render", "-", "-o", dir.File("out.png")});
  EXPECT_EQ(run.process().Wait(kWaitMs), EINVAL);
  run.process().ReadUntilQuiet(100, 1000);
  const std::string& out = run.process().output();
  EXPECT_NE(out.find("cannot read standard input: it is the terminal"), std::string::npos) << out;
  EXPECT_EQ(out.find("play"), std::string::npos) << out;
  EXPECT_FALSE(dir.Exists("out.png"));
}

}  // namespace
}  // namespace ansireel::testing

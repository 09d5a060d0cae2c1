// The editor run on a pseudo-terminal: hang-ups save the files and give the
// terminal back; a stop and a resize are survived.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pc/console_driver.h"
#include "support/session.h"
#include "terminal/pty_process.h"
#include "terminal/pty_screen.h"

namespace ansireel::testing {
namespace {

constexpr int kWaitMs = 10000;

class TerminalRun {
 public:
  explicit TerminalRun(int columns = 80, int rows = 25, bool kitty = false, std::vector<std::string> sound_env = {})
      : TerminalRun(PtyProcess::Options{sound_env.empty() ? std::vector<std::string>{ANSIREEL_BINARY, "--no-sound"}
                                                          : std::vector<std::string>{ANSIREEL_BINARY},
                                        "", columns, rows, sound_env, true, kitty}) {}

  // Any run: the options' directory is the run's own, TERM is xterm.
  explicit TerminalRun(PtyProcess::Options options) : screen_(InDirectory(options, dir.path())) {}

  PtyProcess& process() { return screen_.process(); }
  // Reads output (fed to the emulator) until row `row` (0: any row) holds
  // `text`.
  bool WaitForRow(int row, const std::string& text, int timeout_ms = kWaitMs) {
    return screen_.WaitForRow(row, text, timeout_ms);
  }
  std::string Row(int row) { return screen_.Row(row); }
  void Resize(int columns, int rows) { screen_.Resize(columns, rows); }
  // Names the picture and waits for the status line.
  bool Start(const std::string& name) {
    if (!WaitForRow(1, "ENTER NAME")) return false;
    process().Send(name + "\r");
    return WaitForRow(24, "DRAW IS OFF");
  }

  TempDir dir;

 private:
  static PtyProcess::Options InDirectory(PtyProcess::Options options, const std::string& directory) {
    options.directory = directory;
    options.environment.push_back("TERM=xterm");
    return options;
  }
  PtyScreen screen_;
};

// What the headless runner writes for the same keys, ended the same way.
SessionRun Headless(const std::string& body, const std::string& name) {
  Session s;
  return s.Run(body, name);
}

TEST(TerminalRun, HangUpSavesFilesAndGivesTheTerminalBack) {
  struct Case {
    int signal_number;
    int status;
  };
  for (const Case c : {Case{SIGHUP, 129}, Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
    TerminalRun run;
    ASSERT_TRUE(run.process().started());
    ASSERT_TRUE(run.Start("HUP")) << run.Row(1);
    run.process().Send("Hi\x1B[B\x1B[Bthere");
    ASSERT_TRUE(run.WaitForRow(3, "there")) << run.Row(3);
    ::kill(run.process().pid(), c.signal_number);
    EXPECT_EQ(run.process().Wait(kWaitMs), c.status) << "signal " << c.signal_number;
    const SessionRun headless = Headless("\"Hi\" Down Down \"there\"", "HUP");
    EXPECT_EQ(run.dir.Read("HUP.ANS"), headless.art) << "signal " << c.signal_number;
    EXPECT_EQ(run.dir.Read("HUP.TXT"), headless.text) << "signal " << c.signal_number;
    EXPECT_TRUE(ModesRestored(run.process())) << "signal " << c.signal_number;
    EXPECT_TRUE(ScreenGivenBack(run.process().output())) << "signal " << c.signal_number;
  }
}

// A kill that no program can answer: the art file holds what was drawn up
// to the last wait for a key, and replays to that screen.
TEST(TerminalRun, KillLeavesTheArtFileOfTheLastKeyWait) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("KILL"));
  run.process().Send("Hi\x1B[B\x1B[Bthere");
  ASSERT_TRUE(run.WaitForRow(3, "there")) << run.Row(3);
  ::kill(run.process().pid(), SIGKILL);
  EXPECT_EQ(run.process().Wait(kWaitMs), 128 + SIGKILL);
  const std::string killed = run.dir.Read("KILL.ANS").value_or("");
  const SessionRun headless = Headless("\"Hi\" Down Down \"there\"", "KILL");
  EXPECT_EQ(killed, headless.art.substr(0, killed.size()));
  Display replayed;
  ConsoleDriver driver(replayed);
  driver.Write(killed);
  EXPECT_EQ(replayed.screen.RowText(1).substr(0, 2), "Hi");
  EXPECT_EQ(replayed.screen.RowText(3).substr(0, 7), "  there");
}

// Ctrl-A u undoes, Ctrl-A b starts a block; a hang-up while it shows leaves
// the files the headless runner writes for the same keys.
TEST(TerminalRun, CorrectionKeysThroughTheCtrlAPrefix) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("FIX"));
  run.process().Send("ab\x1B[Bcd\x01u");
  ASSERT_TRUE(run.WaitForRow(1, "ab"));
  run.process().Send(
      "\x01"
      "b\x1B[D");
  ASSERT_TRUE(run.WaitForRow(24, "BLOCK: move the cursor")) << run.Row(24);
  EXPECT_EQ(run.Row(2).find("cd"), std::string::npos) << run.Row(2);
  ::kill(run.process().pid(), SIGHUP);
  EXPECT_EQ(run.process().Wait(kWaitMs), 129);
  const SessionRun headless = Headless("\"ab\" Down \"cd\" Undo Block Left", "FIX");
  EXPECT_EQ(run.dir.Read("FIX.ANS"), headless.art);
  EXPECT_EQ(run.dir.Read("FIX.TXT"), headless.text);
}

TEST(TerminalRun, NormalExitGivesTheTerminalBack) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("BYE"));
  run.process().Send("ok\x1B");
  ASSERT_TRUE(run.WaitForRow(8, "Y"));
  run.process().Send("Y");
  ASSERT_TRUE(run.WaitForRow(0, "rename"));
  run.process().Send("N");
  EXPECT_EQ(run.process().Wait(kWaitMs), 0);
  EXPECT_TRUE(ModesRestored(run.process()));
  EXPECT_TRUE(ScreenGivenBack(run.process().output()));
}

// A file that cannot be created: the run-time error report comes after the
// terminal is given back, so it stays readable.
TEST(TerminalRun, ErrorReportAfterTheTerminalIsGivenBack) {
  TerminalRun run;
  // A directory of that name: the question, then the erase fails.
  ASSERT_EQ(::mkdir(run.dir.File("pic.ANS").c_str(), 0755), 0);
  ASSERT_TRUE(run.WaitForRow(1, "ENTER NAME"));
  run.process().Send("pic\r");
  ASSERT_TRUE(run.WaitForRow(2, "ERASE AND REWRITE"));
  run.process().Send("y\r");
  EXPECT_EQ(run.process().Wait(kWaitMs), EISDIR);
  EXPECT_TRUE(ModesRestored(run.process()));
  const std::string& out = run.process().output();
  EXPECT_TRUE(ScreenGivenBack(out));
  const size_t report = out.find("ansireel: ");
  ASSERT_NE(report, std::string::npos) << out.substr(out.size() > 300 ? out.size() - 300 : 0);
  EXPECT_GT(report, out.rfind("\x1B[?1049l"));
}

TEST(TerminalRun, ClosedTerminalIsAHangUp) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("GONE"));
  run.process().Send("bye");
  ASSERT_TRUE(run.WaitForRow(1, "bye"));
  run.process().CloseTerminal();
  EXPECT_EQ(run.process().Wait(kWaitMs), 129);
  const SessionRun headless = Headless("\"bye\"", "GONE");
  EXPECT_EQ(run.dir.Read("GONE.ANS"), headless.art);
  EXPECT_EQ(run.dir.Read("GONE.TXT"), headless.text);
}

// Alt-T and Return alone: the standard input is this terminal, so the load
// is of a new, empty file, and editing goes on at once.
TEST(TerminalRun, TextLoadFromTheTerminalIsANewFile) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("LOAD"));
  run.process().Send("xyz\x1Bt");
  ASSERT_TRUE(run.WaitForRow(12, "Do you want"));
  run.process().Send("y");
  ASSERT_TRUE(run.WaitForRow(16, "ENTER NAME OF FILE TO LOAD"));
  run.process().Send("\r");
  ASSERT_TRUE(run.WaitForRow(24, "DRAW IS OFF"));
  EXPECT_EQ(run.Row(1).find("xyz"), std::string::npos) << run.Row(1);
  run.process().Send("q");
  EXPECT_TRUE(run.WaitForRow(1, "q")) << run.Row(1);
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
}

TEST(TerminalRun, StopGivesTheTerminalBackAndContinueRedraws) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("STOP"));
  run.process().Send("ab");
  ASSERT_TRUE(run.WaitForRow(1, "ab"));
  const size_t mark = run.process().output().size();
  auto since_mark = [&](const char* text) {
    return run.process().ReadUntil([&](const std::string& out) { return out.find(text, mark) != std::string::npos; },
                                   kWaitMs);
  };
  ::kill(run.process().pid(), SIGTSTP);
  EXPECT_TRUE(since_mark("\x1B[?1049l"));
  run.process().ReadUntilQuiet(100, 1000);
  EXPECT_TRUE(ModesRestored(run.process()));
  ::kill(run.process().pid(), SIGCONT);
  EXPECT_TRUE(since_mark("\x1B[?1049h"));
  run.process().Send("cd");
  EXPECT_TRUE(run.WaitForRow(1, "abcd")) << run.Row(1);
  EXPECT_FALSE(ModesRestored(run.process())) << "raw mode again";
}

TEST(TerminalRun, TooSmallTerminalIsToldUntilResized) {
  TerminalRun run;
  ASSERT_TRUE(run.Start("SIZE"));
  run.Resize(60, 20);
  EXPECT_TRUE(run.WaitForRow(10, "80 x 25")) << run.Row(10);
  run.process().Send("typed meanwhile");
  run.Resize(100, 30);
  EXPECT_TRUE(run.WaitForRow(1, "typed meanwhile")) << run.Row(1);
  EXPECT_TRUE(run.WaitForRow(24, "DRAW IS OFF"));
}

// Keys typed while the terminal is too small are held: the name dialogue
// gets them only once it can be seen.
TEST(TerminalRun, KeysAreHeldWhileTheTerminalIsTooSmall) {
  PtyProcess::Options options{{ANSIREEL_BINARY, "--no-sound"}};
  options.columns = 60;
  options.rows = 20;
  TerminalRun run(options);
  ASSERT_TRUE(run.WaitForRow(0, "80 x 25"));
  run.process().Send("HELD\r");
  run.process().ReadUntilQuiet(300, 2000);
  EXPECT_FALSE(run.dir.Exists("HELD.ANS"));
  run.Resize(80, 25);
  EXPECT_TRUE(run.WaitForRow(0, "HELD.ANS")) << run.Row(1);
  EXPECT_TRUE(run.WaitForRow(24, "DRAW IS OFF"));
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
}

// xterm's Alt modes: their state asked for, then set, before the first
// frame; given back as found (reset, unless the terminal said set).
TEST(TerminalRun, AltModesAreSetAndGivenBack) {
  for (const bool meta_was_set : {false, true}) {
    PtyProcess::Options options{{ANSIREEL_BINARY, "--no-sound"}};
    options.meta_sends_escape = meta_was_set;
    TerminalRun run(options);
    ASSERT_TRUE(run.Start("ALT"));
    // Alt-H as the modes make xterm send it: the first help page.
    run.process().Send("\x1Bh");
    EXPECT_TRUE(run.WaitForRow(1, "Special Keys")) << run.Row(1);
    ::kill(run.process().pid(), SIGTERM);
    EXPECT_EQ(run.process().Wait(kWaitMs), 143);
    const std::string& out = run.process().output();
    const size_t set = out.find("\x1B[?1036$p\x1B[?1039$p\x1B[?1036h\x1B[?1039h");
    ASSERT_NE(set, std::string::npos);
    const size_t left = out.rfind("\x1B[?1049l");
    ASSERT_NE(left, std::string::npos);
    const std::string restore = out.substr(out.rfind("\x1B[?1049h"));
    EXPECT_EQ(restore.find("\x1B[?1036l") != std::string::npos, !meta_was_set) << meta_was_set;
    EXPECT_NE(restore.find("\x1B[?1039l"), std::string::npos) << meta_was_set;
  }
}

// A locale that is not UTF-8: one line that says what to do, and the
// screen is never taken. With --charset cp437 the page is drawn in the code
// page's own bytes and typed bytes are its characters.
TEST(TerminalRun, CharsetFollowsTheLocaleOrTheOption) {
  {
    PtyProcess::Options options{{ANSIREEL_BINARY, "--no-sound"}};
    options.environment = {"LC_ALL=C"};
    TerminalRun run(options);
    EXPECT_EQ(run.process().Wait(kWaitMs), 2);
    const std::string& out = run.process().output();
    EXPECT_EQ(out.find("\x1B[?1049h"), std::string::npos);
    EXPECT_NE(out.find("not UTF-8"), std::string::npos) << out;
    EXPECT_NE(out.find("--charset cp437"), std::string::npos) << out;
  }
  PtyProcess::Options options{{ANSIREEL_BINARY, "--no-sound", "--charset", "cp437"}};
  options.environment = {"LC_ALL=C"};
  TerminalRun run(options);
  ASSERT_TRUE(run.Start("CP"));
  const std::string& out = run.process().output();
  // The status line's "DRAW IS OFF " and its four shades: ░▒▓█.
  EXPECT_NE(out.find("\xB0\xB1\xB2\xDB"), std::string::npos);
  EXPECT_EQ(out.find("\xE2\x96\x91"), std::string::npos) << "no UTF-8";
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
}

TEST(TerminalRun, FatalSignalsGiveTheTerminalBack) {
  for (const int signal_number : {SIGSEGV, SIGABRT}) {
    TerminalRun run;
    ASSERT_TRUE(run.Start("CRASH"));
    ::kill(run.process().pid(), signal_number);
    EXPECT_EQ(run.process().Wait(kWaitMs), 128 + signal_number);
    EXPECT_TRUE(ModesRestored(run.process())) << "signal " << signal_number;
    EXPECT_TRUE(ScreenGivenBack(run.process().output())) << "signal " << signal_number;
  }
}

// A terminal that answers the kitty keyboard query: the flags are pushed,
// keys come as kitty events, a held Ctrl picks up the colours under the
// cursor, and the flags are popped before the screen is given back.
TEST(TerminalRun, KittyKeyboardProtocol) {
  TerminalRun run(80, 25, /*kitty=*/true);
  ASSERT_TRUE(run.Start("KITTY"));
  EXPECT_NE(run.process().output().find("\x1B[>27u"), std::string::npos);
  // F8 F8 (foreground on), "ab" typed, Left: the cursor on the b.
  run.process().Send("\x1B[19~\x1B[19~\x1B[97;;97u\x1B[98;;98u\x1B[1D");
  ASSERT_TRUE(run.WaitForRow(1, "ab"));
  EXPECT_TRUE(run.WaitForRow(24, "FC = RED")) << run.Row(24);
  // F8 again changes the colour, then Ctrl held picks the cell's colour back.
  run.process().Send("\x1B[19~");
  EXPECT_TRUE(run.WaitForRow(24, "FC = GREEN")) << run.Row(24);
  run.process().Send("\x1B[57442;5u");
  EXPECT_TRUE(run.WaitForRow(24, "FC = RED")) << run.Row(24);
  run.process().Send("\x1B[57442;1:3u\x1B[19~");
  EXPECT_TRUE(run.WaitForRow(24, "FC = GREEN")) << "Ctrl released: " << run.Row(24);
  // Ctrl-C as a kitty key is the interrupt, as it is elsewhere as SIGINT.
  run.process().Send("\x1B[99;5u");
  EXPECT_EQ(run.process().Wait(kWaitMs), 130);
  const std::string& out = run.process().output();
  const size_t popped = out.rfind("\x1B[<u");
  ASSERT_NE(popped, std::string::npos);
  EXPECT_LT(popped, out.rfind("\x1B[?1049l"));
  EXPECT_TRUE(ModesRestored(run.process()));
}

// The column-80 beep through SDL's file-writing audio driver: a square wave
// of 2650 Hz, about 10 ms long, and nothing on the screen from the audio.
TEST(TerminalRun, SpeakerPlaysTheBeepAsASquareWave) {
  TempDir audio;
  const std::string pcm = audio.File("speaker.raw");
  TerminalRun run(80, 25, false, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + pcm});
  ASSERT_TRUE(run.Start("BEEP"));
  run.process().Send(std::string(79, '.'));
  ASSERT_TRUE(run.WaitForRow(24, "80  1"));
  run.process().Send("y");
  ASSERT_TRUE(run.WaitForRow(1, ".y"));
  run.process().ReadUntilQuiet(300, 1000);
  ::kill(run.process().pid(), SIGTERM);
  EXPECT_EQ(run.process().Wait(kWaitMs), 143);
  const std::optional<std::string> bytes = audio.Read("speaker.raw");
  ASSERT_TRUE(bytes) << "no audio written";
  std::vector<int16_t> samples(bytes->size() / 2);
  std::memcpy(samples.data(), bytes->data(), samples.size() * 2);
  size_t first = samples.size();
  size_t last = 0;
  int crossings = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    first = std::min(first, i);
    last = i;
    if (i > 0 && samples[i - 1] != 0 && (samples[i] > 0) != (samples[i - 1] > 0)) ++crossings;
  }
  ASSERT_LT(first, samples.size()) << "the beep was silent";
  const double seconds = static_cast<double>(last - first + 1) / 48000.0;
  // The beep lasts 10 ms, however late the sound device takes it; the device
  // runs on the wall clock, so a loaded machine may let the beep run long
  // before the tone-off lands.
  EXPECT_GT(seconds, 0.0095);
  EXPECT_LT(seconds, 1.0);
  EXPECT_NEAR(crossings / 2.0 / seconds, 2650.0, 300.0);
}

}  // namespace
}  // namespace ansireel::testing

// The program itself, run as a user runs it headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

// Runs the built program through the shell and judges it by its exit status, its output and the
// files it leaves. A typical test writes a key script into a TempDir, passes it with --script and
// --dir, then reads the results back from that directory. RunProgram discards all output and
// returns the status; Printed also returns one of the two output streams. Arguments are pasted
// into a shell command as they are, so a value with spaces needs its own quotes. In these tests 0
// is success, 2 a usage error or a missing file, 3 a script that ran out, and 1 a file without a
// SAUCE record.
int RunProgram(const std::string& arguments) {
  return Shell(std::string(ANSIREEL_BINARY) + " " + arguments + " >/dev/null 2>&1").status;
}

TEST(CommandLine, ScriptRunWritesFilesDumpsAndSpeakerLog) {
  TempDir dir;
  // The first word and Return name the recording. From the first column, 79 steps right reach
  // column 80, so the x lands in the last cell of its row. The dump is taken before Esc, while the
  // page is still being edited.
  dir.Write("keys.txt", "\"pic\" Return Right*79 \"x\" dump page.dump Esc \"y\" \"n\"\n");
  const std::string args =
      "--script " + dir.File("keys.txt") + " --dir " + dir.path() + " --speaker-log " + dir.File("speaker.log");
  EXPECT_EQ(RunProgram(args), 0);
  // ESC [2J is the ANSI sequence that clears the screen; the recording has to begin with it.
  EXPECT_EQ(dir.Read("pic.ANS").value_or("").substr(0, 4), "\x1B[2J");
  EXPECT_EQ(dir.Read("pic.TXT").value_or("").size(), 3u * 81);
  // 80 columns x 25 rows x 2 bytes, a character and its attribute, make 4000. The script's
  // relative dump name is looked up under --dir.
  EXPECT_EQ(dir.Read("page.dump").value_or("").size(), 4000u);
  const std::string log = dir.Read("speaker.log").value_or("");
  EXPECT_NE(log.find(" on 2650\n"), std::string::npos) << log;
}

TEST(CommandLine, EndOfScriptIsAHangUpAndBadArgumentsAreRefused) {
  TempDir dir;
  // No name is typed before Return, and the recording is then called y.ANS. The script stops after
  // abc without leaving the editor, which is what makes the status 3.
  dir.Write("short.txt", "Return \"abc\"");
  dir.Write("bad.txt", "Return Nonsense");
  EXPECT_EQ(RunProgram("--script " + dir.File("short.txt") + " --dir " + dir.path()), 3);
  // The recording is on the disk even though the script ended in mid-edit.
  EXPECT_TRUE(dir.Exists("y.ANS"));
  EXPECT_EQ(RunProgram("--script " + dir.File("bad.txt") + " --dir " + dir.path()), 2);
  EXPECT_EQ(RunProgram("--script " + dir.File("missing.txt")), 2);
  EXPECT_EQ(RunProgram("--script " + dir.File("short.txt") + " --video-mode x"), 2);
  EXPECT_EQ(RunProgram("--bogus"), 2);
  EXPECT_EQ(RunProgram("--charset latin1"), 2);
  EXPECT_EQ(RunProgram("--help"), 0);
}

// What the program prints on standard output (or, with `said`, on standard
// error), and its status. It never reads a terminal.
std::pair<std::string, int> Printed(const std::string& arguments, bool said = false) {
  // The order of the redirections matters. For `said`, standard error is first pointed at the pipe
  // and only then is standard output dropped; the other way round both would go to /dev/null.
  const std::string streams = said ? " </dev/null 2>&1 >/dev/null" : " </dev/null 2>/dev/null";
  const Ran ran = Shell(std::string(ANSIREEL_BINARY) + " " + arguments + streams);
  return {ran.out, ran.status};
}

TEST(CommandLine, EachCommandsHelpIsItsUsage) {
  for (const char* command : {"play", "render", "sauce"}) {
    SCOPED_TRACE(command);
    for (const char* help : {"--help", "-h"}) {
      const auto [out, status] = Printed(std::string(command) + " " + help);
      EXPECT_EQ(status, 0);
      // Only the beginning is compared: the usage line has to name the command itself, not just
      // the program.
      EXPECT_EQ(out.rfind(std::string("usage: ansireel ") + command + " ", 0), 0u) << out;
    }
  }
}

// The headless run's own options are refused without a script, before any
// terminal is looked for.
TEST(CommandLine, HeadlessOptionsNeedAScript) {
  // In the last case --no-sound comes first but is not the option complained of, so the fault has
  // to name --video-mode.
  const std::pair<const char*, const char*> kCases[] = {
      {"--speaker-log log", "--speaker-log"},
      {"--video-mode 3", "--video-mode"},
      {"--no-sound --video-mode 7", "--video-mode"},
  };
  for (const auto& [arguments, option] : kCases) {
    SCOPED_TRACE(arguments);
    const auto [said, status] = Printed(arguments, /*said=*/true);
    EXPECT_EQ(status, 2);
    // Equality over the whole of standard error, so a second message would fail the test too.
    EXPECT_EQ(said, "ansireel: " + std::string(option) + " needs --script (see ansireel --help)\n");
  }
}

TEST(CommandLine, VersionIsOneLine) {
  FILE* pipe = ::popen((std::string(ANSIREEL_BINARY) + " --version").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[128] = {};
  // The result is kept rather than asserted here, because a failed ASSERT leaves the test at once
  // and the pipe would not be closed.
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  EXPECT_EQ(::pclose(pipe), 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(line), std::string("ansireel ") + ANSIREEL_VERSION + "\n");
}

TEST(CommandLine, MonochromeVideoModeIsRefused) {
  TempDir dir;
  dir.Write("keys.txt", "Return");
  // The status is 0 even in this mode, so it cannot show the refusal. The missing y.ANS does:
  // Return on an empty name would otherwise have started that recording.
  EXPECT_EQ(RunProgram("--script " + dir.File("keys.txt") + " --dir " + dir.path() + " --video-mode 7"), 0);
  EXPECT_FALSE(dir.Exists("y.ANS"));
}

TEST(CommandLine, RecordingOptionsAndTheSauceCommand) {
  TempDir dir;
  dir.Write("one.txt", "\"pic\" Return \"first\" Esc \"y\" \"n\"\n");
  // This script starts with Down instead of a name and Return, because --continue already names
  // the recording.
  dir.Write("two.txt", "Down \"second\" Esc \"y\" \"n\"\n");
  const std::string run = "--dir " + dir.path() + " --script ";
  // The single quotes are for the shell; they keep "A title" and "line one" one argument each.
  EXPECT_EQ(RunProgram(run + dir.File("one.txt") + " --title 'A title' --author Me --comment 'line one'"), 0);
  // No title, author or comment is given this time, so the checks below also show that continuing
  // a recording keeps those it had.
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --continue pic"), 0);
  const std::string show =
      std::string(ANSIREEL_BINARY) + " sauce " + dir.File("pic.ANS") + " > " + dir.File("shown.txt");
  EXPECT_EQ(std::system(show.c_str()), 0);
  const std::string shown = dir.Read("shown.txt").value_or("");
  // The 32 characters are 15 for the title line, 11 for the author line, both with their newlines,
  // and 6 for "group:". The group's value is left out of the comparison.
  EXPECT_EQ(shown.substr(0, 32), "title: A title\nauthor: Me\ngroup:") << shown;
  EXPECT_NE(shown.find("comment: line one\n"), std::string::npos) << shown;
  EXPECT_NE(dir.Read("pic.TXT").value_or("").find("second"), std::string::npos);

  dir.Write("plain.ans", "plain");
  // The three runs depend on their order: 1 while the file has no record, 0 for the run that adds
  // one with --group, then 0 because the record is now found.
  EXPECT_EQ(RunProgram("sauce " + dir.File("plain.ans")), 1);
  EXPECT_EQ(RunProgram("sauce " + dir.File("plain.ans") + " --group Crew"), 0);
  EXPECT_EQ(RunProgram("sauce " + dir.File("plain.ans")), 0);
  EXPECT_EQ(RunProgram("sauce " + dir.File("missing.ans")), 2);  // ENOENT, its error number
  EXPECT_EQ(RunProgram("sauce"), 2);
  // Three refusals follow: --continue together with --open, --title as the last word without its
  // value, and a recording name of twenty letters.
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --continue pic --open x.ans"), 2);
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --title"), 2);
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --continue " + std::string(20, 'n')), 2);
}

// Names typed as "caf" and code 130 are café.ANS on the disk; the command
// line gives them in UTF-8, and each command finds the same file.
TEST(CommandLine, UnicodeNamesReachTheDiskOnce) {
  TempDir dir;
  dir.Write("one.txt", "\"caf\" byte:130 Return \"first\" Esc \"y\" \"n\"\n");
  dir.Write("two.txt", "Down \"second\" Esc \"y\" \"n\"\n");
  const std::string run = "--dir " + dir.path() + " --script ";
  // The two bytes are é in UTF-8; the script types the same letter as the single byte 130.
  const std::string cafe = "caf\xC3\xA9";
  // Asserted, since every later step works on the file this run makes.
  ASSERT_EQ(RunProgram(run + dir.File("one.txt")), 0);
  const std::string first = dir.Read(cafe + ".ANS").value_or("");
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --continue " + cafe), 0);
  // The continued recording has to grow in place. Had the second run spelled the name differently,
  // it would have written another file and this one would have kept its size.
  EXPECT_GT(dir.Read(cafe + ".ANS").value_or("").size(), first.size());
  EXPECT_NE(dir.Read(cafe + ".TXT").value_or("").find("second"), std::string::npos);
  EXPECT_EQ(RunProgram("sauce " + dir.File(cafe + ".ANS") + " --title T"), 0);
  EXPECT_EQ(RunProgram("sauce " + dir.File(cafe + ".ANS")), 0);
  EXPECT_EQ(RunProgram("render " + dir.File(cafe + ".ANS") + " -o " + dir.File(cafe + ".png")), 0);
  EXPECT_TRUE(dir.Exists(cafe + ".png"));
  dir.Write("three.txt", "\"pic\" Return Esc \"y\" \"n\"\n");
  // Unlike --continue, --open takes a path and leaves the new recording to be named, so this
  // script types a name first and the result is pic.ANS.
  EXPECT_EQ(RunProgram(run + dir.File("three.txt") + " --open " + dir.File(cafe + ".ANS")), 0);
  EXPECT_TRUE(dir.Exists("pic.ANS"));
  // A name no code page 437 name can spell is a usage error.
  EXPECT_EQ(RunProgram(run + dir.File("two.txt") + " --continue \xE6\x97\xA5"), 2);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// One fault, one line, whichever command meets it.
TEST(CommandLine, TheSameFaultSaysTheSameEverywhere) {
  TempDir dir;
  dir.Write("keys.txt", "Return");
  // rec.ANS is made a directory on purpose: --continue rec adds the extension itself and so runs
  // into it.
  ASSERT_EQ(Shell("mkdir " + dir.File("folder") + " " + dir.File("rec.ANS")).status, 0);
  const std::string script = " --script " + dir.File("keys.txt") + " --dir " + dir.path();
  const std::string folder = dir.File("folder");
  // Errors 21 and 2 are Linux's EISDIR and ENOENT. The test creates no x.ans, yet those cases
  // expect the fault in the options, so the command line has to be judged before the file is
  // opened. Paths are repeated as they were given, while --continue names the file it derived,
  // rec.ANS.
  const std::pair<std::string, std::string> kCases[] = {
      {"--open " + folder + script, "ansireel: cannot open " + folder + ": Is a directory (I/O error 21)"},
      {"--continue rec" + script,
       "ansireel: cannot open rec.ANS: Is a directory (I/O error 21)"},
      {"play " + folder, "ansireel: cannot open " + folder + ": Is a directory (I/O error 21)"},
      {"render " + folder + " -o " + dir.File("a.png"),
       "ansireel: cannot open " + folder + ": Is a directory (I/O error 21)"},
      {"play " + dir.File("none.ans"),
       "ansireel: cannot open " + dir.File("none.ans") + ": No such file or directory (I/O error 2)"},
      {"play x.ans --bogus", "ansireel: unknown option --bogus (see ansireel play --help)"},
      {"render x.ans --bogus", "ansireel: unknown option --bogus (see ansireel render --help)"},
      {"sauce x.ans --bogus", "ansireel: unknown option --bogus (see ansireel sauce --help)"},
      {"--bogus", "ansireel: unknown option --bogus (see ansireel --help)"},
      {"render in.ans out.png",
       "ansireel: render needs -o before the picture to write: ansireel render in.ans -o out.png "
       "(see ansireel render --help)"},
      {"play x.ans --baud", "ansireel: --baud needs 300 to 115200, or 0 for no pacing (see ansireel play --help)"},
      {"font x.tdf --bogus A", "ansireel: unknown option --bogus (see ansireel font --help)"},
      {"convert x.ans -o y.ans --bogus", "ansireel: unknown option --bogus (see ansireel convert --help)"},
      {"render x.ans -o y.gif --to mp4",
       "ansireel: --to is for -o DIR/; OUT's extension is the kind (see ansireel render --help)"},
      {"play x.ans --format gif",
       "ansireel: --format needs one of ansi, bin, xbin, adf, idf, pcboard, tundra, avatar (see ansireel play --help)"},
  };
  for (const auto& [arguments, line] : kCases) {
    SCOPED_TRACE(arguments);
    const auto [said, status] = Printed(arguments, /*said=*/true);
    // Any failure status will do here; the wording is what has to agree between commands.
    EXPECT_NE(status, 0);
    EXPECT_EQ(said, line + "\n");
  }
}

// Every command's --help names each option it reads, with what it does,
// and the manual.
TEST(CommandLine, EveryHelpNamesItsOptionsAndTheManual) {
  // The empty command stands for the program's own help. Entries may include the value's name, as
  // "-o OUT" does, or two spellings that share one line, as "--colour, --color" does.
  const std::pair<const char*, std::vector<const char*>> kCases[] = {
      {"",
       {"--no-sound", "--dir", "--charset", "--colours", "--script", "--speaker-log", "--video-mode", "--continue",
        "--open", "--format", "--fonts", "--title", "--author", "--group", "--comment", "--version"}},
      {"play",
       {"--baud", "--no-sound", "--loop", "--exit-at-end", "--ice", "--charset", "--colours", "--format", "--dump-at",
        "--speaker-log", "(default 14400)"}},
      {"render",
       {"-o OUT", "--baud", "--fps", "--font", "--9px", "--ice", "--canvas", "--scale", "--quiet", "--format",
        "--duration", "--from", "--to KIND|T", "--hold", "--lossless", "--audio", "--no-sound", "--jobs",
        "(default 14400)", "(default 25)", ".gif", ".webm", "FILE... -o DIR/"}},
      {"sauce", {"--title", "--author", "--group", "--comment", "--no-comments"}},
      {"font",
       {"--index", "--name", "--outline-style", "--charset", "--width", "--justify", "--colour, --color", "-o OUT.ans",
        "--title", "--comment", "--list", "(default 80)"}},
      {"convert", {"-o OUT", "--animation", "--utf8", "--truecolor", "--music", "--music-prefix", "--format", ".xb"}},
  };
  for (const auto& [command, words] : kCases) {
    SCOPED_TRACE(command);
    const auto [out, status] = Printed(std::string(command) + " --help");
    EXPECT_EQ(status, 0);
    // "--baud" is searched for as a newline, two spaces and the word, so a mention inside another
    // option's description does not count. "(default 14400)" does not begin with a dash and may
    // stand anywhere.
    for (const std::string word : words) {
      // An option starts its line; a default or a kind is anywhere.
      EXPECT_NE(out.find(word[0] == '-' ? "\n  " + word : word), std::string::npos) << word;
    }
    EXPECT_NE(out.find("man ansireel"), std::string::npos);
  }
}

}  // namespace
}  // namespace ansireel::testing

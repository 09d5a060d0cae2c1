// `ansireel play` headless: page dumps on the virtual clock, the speaker log
// of a file's tunes, files in turn, and an editor session replayed.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "app/picture_inputs.h"
#include "app/play_command.h"
#include "app/playlist.h"
#include "headless/headless_host.h"
#include "music/music_player.h"
#include "pc/pc_console.h"
#include "support/bbs_page.h"
#include "support/session.h"
#include "system/program_end.h"

namespace ansireel::testing {
namespace {

// The editor's music player on the editor's headless speaker log.
std::string EditorSpeakerLog(const std::vector<std::string>& tunes) {
  HeadlessHost host(Script{}, nullptr);
  PcConsole pc(host);
  MusicPlayerState player;
  ResetPlayer(player);
  for (const std::string& tune : tunes) PlayMusicString(pc, player, tune);
  return host.speaker_log();
}

TEST(PlayHeadless, DumpsThePageOfTheBytesDue) {
  TempDir dir;
  std::string art = "\x1B[2J";
  for (int i = 0; i < 60; ++i) art += "\x1B[1;3" + std::to_string(i % 8) + "mRow " + std::to_string(i) + "\r\n";
  dir.Write("art.ans", art);
  const std::vector<long long> times = {0, 150, 1000, 2345, 100000};
  std::vector<std::string> args = {dir.File("art.ans"), "--baud", "2400"};
  for (const long long t : times) {
    args.insert(args.end(), {"--dump-at", std::to_string(t), dir.File(std::to_string(t) + ".dump")});
  }
  ASSERT_EQ(RunPlayCommand(args), 0);
  for (const long long t : times) {
    const size_t due = std::min<size_t>(art.size(), static_cast<size_t>(t * 2400 / 10000));
    EXPECT_EQ(PageFromDump(dir.Read(std::to_string(t) + ".dump").value_or("")).page(),
              BbsPageOf(art.substr(0, due)).page())
        << t << " ms";
  }
}

TEST(PlayHeadless, TunesGiveTheEditorsSpeakerLog) {
  TempDir dir;
  const std::vector<std::string> tunes = {"MFMNO2C4D4E8.", "MFT180MLO3G#A-B", "MSL16CDEFGAB>C"};
  std::string file = "Tunes:";
  for (const std::string& tune : tunes) file += "\x1B[s\r\n\x1B[" + tune + "\x0E\x1B[u!";
  dir.Write("tunes.ans", file);
  ASSERT_EQ(RunPlayCommand({dir.File("tunes.ans"), "--baud", "0", "--speaker-log", dir.File("log"), "--dump-at", "0",
                            dir.File("first.dump")}),
            0);
  EXPECT_EQ(dir.Read("log"), EditorSpeakerLog(tunes));
  // At 0 ms the first tune is playing and nothing after it is drawn.
  EXPECT_EQ(PageFromDump(dir.Read("first.dump").value_or("")).RowText(1).substr(0, 8), "Tunes:  ");
}

TEST(PlayHeadless, WithoutSoundTunesAreSkipped) {
  TempDir dir;
  dir.Write("tune.ans",
            "A\x1B[MFT40C1C1C1\x0E"
            "B");
  ASSERT_EQ(RunPlayCommand({dir.File("tune.ans"), "--baud", "9600", "--no-sound", "--speaker-log", dir.File("log"),
                            "--dump-at", "100", dir.File("page.dump")}),
            0);
  EXPECT_EQ(dir.Read("log"), "");
  EXPECT_EQ(PageFromDump(dir.Read("page.dump").value_or("")).RowText(1).substr(0, 3), "AB ");
}

TEST(PlayHeadless, FilesPlayInTurnEachOnAFreshPage) {
  TempDir dir;
  dir.Write("one.ans", "ONE");  // 3 bytes at 300 bps: over at 100 ms
  dir.Write("two.ans", "\x1B[2;1HTWO");
  ASSERT_EQ(RunPlayCommand({dir.File("one.ans"), dir.File("two.ans"), "--baud", "300", "--dump-at", "100",
                            dir.File("a.dump"), "--dump-at", "500", dir.File("b.dump")}),
            0);
  EXPECT_EQ(PageFromDump(dir.Read("a.dump").value_or("")).page(), BbsPageOf("ONE").page());
  EXPECT_EQ(PageFromDump(dir.Read("b.dump").value_or("")).page(), BbsPageOf("\x1B[2;1HTWO").page());
}

// A folder of more files than a process may hold open plays whole: one is
// open at a time, the others are opened when their turns come.
TEST(PlayHeadless, ManyMoreFilesThanOpenFilesPlayInTurn) {
  TempDir dir;
  constexpr int kFiles = 200;
  std::vector<std::string> args;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "f" + std::to_string(i) + ".ans";
    dir.Write(name, "F" + std::to_string(i));
    args.push_back(dir.File(name));
  }
  args.insert(args.end(), {"--baud", "300", "--dump-at", "1000000", dir.File("last.dump")});
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit few{64, 64};
    ::setrlimit(RLIMIT_NOFILE, &few);
    ::_exit(RunPlayCommand(args));
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Long after the last file's end its page is the one left.
  EXPECT_EQ(PageFromDump(dir.Read("last.dump").value_or("")).page(),
            BbsPageOf("F" + std::to_string(kFiles - 1)).page());
}

// A file gone between the list and its turn ends the play with the line of
// a file error; the files before it played.
TEST(PlayHeadless, AFileGoneBeforeItsTurnEndsThePlayWithItsError) {
  TempDir dir;
  dir.Write("one.ans", "ONE");
  dir.Write("two.ans", "TWO");
  Playlist pictures(ListPictures({dir.File("one.ans"), dir.File("two.ans")}).pictures, std::nullopt);
  ASSERT_FALSE(pictures.end());
  ASSERT_EQ(pictures.size(), 2u);
  std::filesystem::remove(dir.File("two.ans"));
  EXPECT_TRUE(pictures.Open(0).replay->CanRewind());
  try {
    pictures.Open(1);
    ADD_FAILURE() << "the second file is gone";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, ENOENT);
    EXPECT_NE(end.report.find("two.ans"), std::string::npos) << end.report;
  }
}

TEST(PlayHeadless, EditorSessionEndsOnTheEditorsCanvas) {
  Session s;
  const SessionRun run = s.Run(
      "F8 F6 \"Hello\" Down Tab \"World\" F9*3 Insert Insert Right*5 F3 \"reversed\" Up*2 F1 F5 "
      "\"back\" Alt-6 Alt-7 Alt-8 \"CDE\" Return Esc Down*4 Left*2 \"after the tune\"",
      "REPLAY");
  ASSERT_NE(run.art.find("\x1B[MFMNO2"), std::string::npos) << "the session records a tune";
  s.dir.Write("copy.ans", run.art);
  ASSERT_EQ(
      RunPlayCommand({s.dir.File("copy.ans"), "--baud", "57600", "--dump-at", "1000000", s.dir.File("replayed.dump")}),
      0);
  const TextScreen replayed = PageFromDump(s.dir.Read("replayed.dump").value_or(""));
  EXPECT_EQ(ScreenText(replayed, 1, 23), ScreenText(run.final_screen, 1, 23));
  for (int i = 0; i < 23 * 80; ++i) {
    ASSERT_EQ(replayed.GetCell(i), run.final_screen.GetCell(i)) << "cell " << i;
  }
}

TEST(PlayHeadless, DumpThatCannotBeWrittenSaysSo) {
  TempDir dir;
  dir.Write("a.ans", "A");
  EXPECT_EQ(RunPlayCommand({dir.File("a.ans"), "--dump-at", "0", dir.File("no/such/dir/x.dump")}), ENOENT);
}

// A full disk: no empty or half dump is left, and the line gives the error
// number.
TEST(PlayHeadless, ADumpOnAFullDiskLeavesNoFile) {
  TempDir dir;
  for (long long room : {0LL, 100LL}) {
    FileFaults full;
    full.disk_space_bytes = room;
    try {
      WriteDump(dir.File("x.dump"), std::string(4000, 'x'), full);
      ADD_FAILURE() << "the dump should fail";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 28);
      EXPECT_EQ(end.report, "ansireel: cannot write " + dir.File("x.dump") +
                                ": No space left on device (I/O error 28)");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << room;
  }
}

}  // namespace
}  // namespace ansireel::testing

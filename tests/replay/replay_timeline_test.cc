// The replay timeline on a virtual clock: modem pacing, tunes that the
// replay waits for, the end of the content, End and speed changes.
#include "replay/replay_timeline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "music/music_player.h"
#include "support/bbs_page.h"
#include "support/sauce_fixture.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Text, colours, positions and line ends, as art files mix them.
std::string Art(size_t bytes) {
  std::string out;
  for (int i = 0; out.size() < bytes; ++i) {
    // Rows run through 1 to 23 and columns through 1, 8 and so on to 64, so later cells jump about
    // and overwrite earlier ones: i = 10 goes to row 11, column 1.
    out += "\x1B[" + std::to_string(1 + i % 23) + ";" + std::to_string(1 + (i * 7) % 70) + "H";
    out += "\x1B[1;3" + std::to_string(i % 8) + ";4" + std::to_string((i / 8) % 8) + "m";
    out += "Cell" + std::to_string(i) + "\xDB\xB1\r\n";
  }
  // The loop overshoots by up to a cell, and the cut makes the size exact; it may fall inside an
  // escape sequence, which callers compare against the same bytes.
  out.resize(bytes);
  return out;
}

// What the music player gives for the tunes, one after another from 0 ms,
// and when it is done.
std::vector<ToneEvent> PlayerTones(const std::vector<std::string>& tunes, long long* end_ms = nullptr) {
  // One player state serves all the tunes with no reset between them, so whatever a tune leaves in
  // it is there for the next. The recorder's clock runs on too, which puts the events on one time
  // line from 0 ms.
  ToneRecorder recorder;
  PcConsole pc(recorder);
  MusicPlayerState player;
  ResetPlayer(player);
  for (const std::string& tune : tunes) PlayMusicString(pc, player, tune);
  if (end_ms) *end_ms = recorder.now_ms();
  return recorder.events();
}

// A byte takes ten bits on the line, so t * baud / 10000 bytes are due, rounded down: 2400 bps at
// 333 ms gives 79.92, thus 79. One timeline moves forward through the times while the expected
// page is painted afresh from the prefix. The last time is long enough for 300 bps to deliver
// exactly the 6000 bytes.
TEST(ReplayTimeline, PageAtTimeIsThePageOfTheBytesDue) {
  const std::string art = Art(6000);
  for (const int baud : {300, 2400, 9600, 57600, 115200}) {
    auto source = ReplaySource::FromBytes("art", art);
    ReplayTimeline timeline(*source, TimelineOptions{baud, true, 0});
    for (const long long t : {0LL, 1LL, 7LL, 333LL, 1000LL, 2501LL, 4999LL, 20000LL, 200000LL}) {
      timeline.AdvanceTo(t);
      const size_t due = std::min<size_t>(art.size(), static_cast<size_t>(t * baud / 10000));
      ASSERT_EQ(timeline.bytes_played(), due) << baud << " bps at " << t << " ms";
      ASSERT_EQ(timeline.display().screen.page(), BbsPageOf(std::string_view(art).substr(0, due)).page())
          << baud << " bps at " << t << " ms";
    }
  }
}

TEST(ReplayTimeline, TenThousandBytesAt9600LastTheirTime) {
  auto source = ReplaySource::FromBytes("art", Art(10000));
  ReplayTimeline timeline(*source, TimelineOptions{9600, true, 0});
  // At 10416 ms 9999.36 bytes are due, so the last one is still to come.
  timeline.AdvanceTo(10416);
  EXPECT_FALSE(timeline.ended());
  timeline.AdvanceTo(10418);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.end_ms(), 10417);  // 10,000 x 10 / 9600 s, rounded up
}

TEST(ReplayTimeline, StartsWhereItIsTold) {
  auto source = ReplaySource::FromBytes("art", "ABCD");
  ReplayTimeline timeline(*source, TimelineOptions{9600, true, 5000});
  // A byte takes 1.04 ms: 2 ms after the start 1.92 bytes are due, so one is drawn, and the second
  // is complete at 2.08 ms, rounded up to 5003.
  timeline.AdvanceTo(5002);
  EXPECT_EQ(timeline.bytes_played(), 1u);
  EXPECT_EQ(timeline.NextDueMs(), 5003);
}

TEST(ReplayTimeline, TunesSoundAsThePlayerSoundsThem) {
  const std::vector<std::string> tunes = {"MFMNO2C4D8.", "MFT150L8O3EF#G", "MFMSP4A-"};
  // The literals are split after 0x0E because a hex escape takes in every hex digit that follows,
  // and the C and D of the text would be read as part of it.
  const std::string file = "AB\x1B[" + tunes[0] +
                           "\x0E"
                           "CD\x1B[" +
                           tunes[1] + "\x0E\x1B[" + tunes[2] +
                           "\x0E"
                           "EF";
  auto source = ReplaySource::FromBytes("tunes", file);
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, true, 0});
  // Unpaced text takes no time, so the tunes alone move the clock; this is why tones from
  // different places in the file can equal one run of the player from 0 ms.
  timeline.AdvanceTo(0);
  long long player_end = 0;
  const std::vector<ToneEvent> expected = PlayerTones(tunes, &player_end);
  // The bytes after the first tune wait for its last note.
  EXPECT_EQ(timeline.display().screen.RowText(1).substr(0, 4), "AB  ");
  timeline.AdvanceTo(1'000'000);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.TakeTones(), expected);
  EXPECT_EQ(timeline.display().screen.RowText(1).substr(0, 7), "ABCDEF ");
  EXPECT_EQ(timeline.end_ms(), player_end);
}

TEST(ReplayTimeline, PacedTuneStartsWhenItsEndArrives) {
  const std::string file =
      "AB\x1B[MFC\x0E"
      "CD";  // the 0x0E is the 8th byte
  auto source = ReplaySource::FromBytes("tune", file);
  ReplayTimeline timeline(*source, TimelineOptions{9600, true, 0});
  timeline.AdvanceTo(100);
  // Eight bytes take 8.33 ms, rounded up to 9: the tune cannot start before its closing byte has
  // arrived.
  const long long start = (8 * 10000 + 9599) / 9600;
  const std::vector<ToneEvent> tones = timeline.TakeTones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.front(), (ToneEvent{start, 1048}));
  // This is 9 + 437 + 62 = 508 ms, the time at which the text may go on.
  const long long tune_end = start + 437 + 62;
  EXPECT_EQ(timeline.NextDueMs(), tune_end);
  // Pacing restarts at the tune's end and does not catch up on the wait: 1 ms later 0.96 of a byte
  // is due, so none, and 3 ms later 2.88, so both C and D.
  timeline.AdvanceTo(tune_end + 1);
  EXPECT_EQ(timeline.bytes_played(), 8u);  // C arrives one byte time after the tune
  timeline.AdvanceTo(tune_end + 3);
  EXPECT_EQ(timeline.bytes_played(), 10u);
}

TEST(ReplayTimelineStrays, StrayAndUnterminatedTunesLeaveTextDrawn) {
  // None of the three tunes has its 0x0E. Plain text breaks off the first, an escape sequence the
  // second and the end of the content the third. Each still reaches the player with what it had
  // gathered, and the bytes that broke it off are drawn or obeyed as usual.
  const std::string file = "\x1B[MHello\r\n\x1B[MFT120O3CDE\x1B[3;1HWorld\x1B[MFCDE";
  auto source = ReplaySource::FromBytes("strays", file);
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, true, 0});
  timeline.AdvanceTo(100'000);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.display().screen.RowText(1).substr(0, 6), "Hello ");
  EXPECT_EQ(timeline.display().screen.RowText(3).substr(0, 6), "World ");
  EXPECT_EQ(timeline.TakeTones(), PlayerTones({"M", "MFT120O3CDE", "MFCDE"}));
}

TEST(ReplayTimeline, WithoutMusicNothingWaits) {
  // Three whole notes at tempo 32 would last 22.5 s. With music off the 18 bytes need only 19 ms,
  // and the tune's letters are still kept off the page.
  auto source = ReplaySource::FromBytes("tune",
                                        "AB\x1B[MFT32C1C1C1\x0E"
                                        "CD");
  ReplayTimeline timeline(*source, TimelineOptions{9600, false, 0});
  timeline.AdvanceTo(1000);
  EXPECT_TRUE(timeline.ended());
  EXPECT_TRUE(timeline.TakeTones().empty());
  EXPECT_EQ(timeline.display().screen.RowText(1).substr(0, 5), "ABCD ");
}

TEST(ReplayTimeline, EndDrawsEverythingAndCutsTheTune) {
  auto source = ReplaySource::FromBytes("tune", "AB\x1B[MFC1C1\x0E" + Art(3000));
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, true, 0});
  // Stops inside the first whole note, so Finish has a sounding tone to cut and a second note to
  // drop. That leaves two events: the start at 0 ms and the silence at 500 ms.
  timeline.AdvanceTo(500);
  timeline.Finish(500);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.display().screen.page(), BbsPageOf("AB" + Art(3000)).page());
  const std::vector<ToneEvent> tones = timeline.TakeTones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0], (ToneEvent{0, 1048}));
  EXPECT_EQ(tones[1], (ToneEvent{500, 0}));
}

TEST(ReplayTimeline, EndOnANeverEndingStreamDrawsAPieceOfIt) {
  ReplayOpenError error;
  // This device never reports an end, so drawing everything would not return; Finish has to stop
  // after a fixed number of bytes.
  auto source = ReplaySource::Open("/dev/zero", &error);
  ASSERT_TRUE(source) << error.message;
  ReplayTimeline timeline(*source, TimelineOptions{9600, true, 0});
  timeline.Finish(100);
  EXPECT_EQ(timeline.bytes_played(), ReplayTimeline::kStreamFinishBytes);
  // Pacing goes on from the moment of Finish: 1000 ms at 9600 bps add 960 bytes.
  timeline.AdvanceTo(1100);
  EXPECT_EQ(timeline.bytes_played(), ReplayTimeline::kStreamFinishBytes + 960);
}

TEST(ReplayTimeline, SpeedChangeCountsFromTheChange) {
  auto source = ReplaySource::FromBytes("art", Art(5000));
  ReplayTimeline timeline(*source, TimelineOptions{2400, true, 0});
  timeline.AdvanceTo(1000);
  EXPECT_EQ(timeline.bytes_played(), 240u);
  // Only the time after the change counts at the new rate, giving 960 more bytes; counted from 0
  // ms, the total would be 1920 instead of 1200.
  timeline.SetBaud(9600, 1000);
  timeline.AdvanceTo(2000);
  EXPECT_EQ(timeline.bytes_played(), 240u + 960u);
  timeline.SetBaud(kUnpaced, 2000);
  // The same time as before is enough: once unpaced, the rest is due without the clock moving.
  timeline.AdvanceTo(2000);
  EXPECT_TRUE(timeline.ended());
}

TEST(ReplayTimeline, BudgetSplitsTheWork) {
  auto source = ReplaySource::FromBytes("art", Art(1000));
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, true, 0});
  // The second argument caps the bytes drawn in one call. A next due time equal to the present, as
  // checked below, tells the caller that work is left and it should call again.
  timeline.AdvanceTo(0, 300);
  EXPECT_EQ(timeline.bytes_played(), 300u);
  EXPECT_EQ(timeline.NextDueMs(), 0);
  timeline.AdvanceTo(0);
  EXPECT_EQ(timeline.bytes_played(), 1000u);
}

// One input file and the bytes that ought to remain of it once the end mark and a SAUCE record are
// taken off.
struct ContentCase {
  const char* name;
  std::string file;
  std::string drawn;  // what the page shows: these bytes painted
  bool has_sauce;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; otherwise it
// would print the struct's raw bytes.
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

// Has to stand before kContent, whose initialisers read it: within a file such objects are set up
// in the order of their definitions.
const std::string kSauce = SauceBlock(SauceFields{});

// clang-format off
const ContentCase kContent[] = {
    {"Empty",                 "",                                  "",           false},
    {"NoEndMark",             "Hello",                             "Hello",      false},
    {"EndsAtFirst1A",         "Hi\x1A" "there\x1A" "more",          "Hi",         false},
    {"SauceNeverDrawn",       "Hi\x1A" + kSauce,                    "Hi",         true},
    {"SauceWithoutEndMark",   "Hi" + kSauce,                        "Hi",         true},
    {"RecordOnly",            kSauce,                              "",           true},
    {"DamagedSauceIsContent", "Hi" + kSauce.substr(0, 100),         "Hi" + kSauce.substr(0, 100), false},
    {"BinaryGarbage",         std::string("\x00\xFF\x1B[\x1B[99;99H\x9B\x0E\x1B[M\x07", 17), std::string("\x00\xFF\x1B[\x1B[99;99H\x9B\x0E\x1B[M\x07", 17), false},
};
// clang-format on

class ReplayContent : public ::testing::TestWithParam<ContentCase> {};

// Plays each case twice, from disk and from memory, since both ways in must find the same end of
// the content and the same SAUCE record. Unpaced and without music, the whole of it is due at 0
// ms.
TEST_P(ReplayContent, DrawsTheContentOnly) {
  const ContentCase& c = GetParam();
  TempDir dir;
  dir.Write("art.ans", c.file);
  ReplayOpenError error;
  auto file = ReplaySource::Open(dir.File("art.ans"), &error);
  ASSERT_TRUE(file) << error.message;
  auto memory = ReplaySource::FromBytes("art", c.file);
  for (ReplaySource* source : {file.get(), memory.get()}) {
    EXPECT_EQ(source->sauce().has_value(), c.has_sauce);
    ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, false, 0});
    timeline.AdvanceTo(0);
    EXPECT_TRUE(timeline.ended());
    EXPECT_EQ(timeline.display().screen.page(), BbsPageOf(c.drawn).page());
  }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Files, ReplayContent, ::testing::ValuesIn(kContent),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ReplaySource, LargeFileStreamsInPieces) {
  TempDir dir;
  // The odd 77 bytes keep the size from being a multiple of kReadBytes, and cells do not line up
  // with that size either, so a sequence may lie across a boundary.
  const std::string art = Art(3 * ReplayTimeline::kReadBytes + 77);
  dir.Write("big.ans", art);
  ReplayOpenError error;
  auto source = ReplaySource::Open(dir.File("big.ans"), &error);
  ASSERT_TRUE(source);
  ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, false, 0});
  timeline.AdvanceTo(0);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.bytes_played(), art.size());
  EXPECT_EQ(timeline.display().screen.page(), BbsPageOf(art).page());
}

struct OpenCase {
  const char* name;
  std::string path;  // in the temporary directory
  // The errno expected from opening; 0 means that the file must open.
  int error_number;
};

TEST(ReplaySource, RefusesWhatCannotBePlayed) {
  TempDir dir;
  dir.Write("locked.ans", "x");
  ::chmod(dir.File("locked.ans").c_str(), 0);
  // Root reads a file whatever its mode bits, so for root the locked file is expected to open.
  const bool root = ::geteuid() == 0;
  const OpenCase cases[] = {
      {"missing", "missing.ans", ENOENT},
      {"directory", ".", EISDIR},
      {"unreadable", "locked.ans", root ? 0 : EACCES},
  };
  for (const OpenCase& c : cases) {
    ReplayOpenError error;
    auto source = ReplaySource::Open(dir.File(c.path), &error);
    EXPECT_EQ(source == nullptr, c.error_number != 0) << c.name;
    if (!source) {
      EXPECT_EQ(error.error_number, c.error_number) << c.name;
      EXPECT_NE(error.message.find(dir.File(c.path)), std::string::npos) << error.message;
    }
  }
}

TEST(ReplaySource, PipePlaysWhatHasComeAndWaitsForMore) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Standard input is kept aside and put back at the end, because the descriptor is shared by the
  // whole test process.
  const int saved = ::dup(STDIN_FILENO);
  ::dup2(fds[0], STDIN_FILENO);
  ReplayOpenError error;
  auto source = ReplaySource::Open("-", &error);
  ASSERT_TRUE(source) << error.message;
  EXPECT_FALSE(source->CanRewind());
  ReplayTimeline timeline(*source, TimelineOptions{9600, false, 0});
  ASSERT_EQ(::write(fds[1], "AB", 2), 2);
  // 960 bytes are due but two have come. The write end is still open, so this is a wait for more
  // and not the end.
  timeline.AdvanceTo(1000);
  EXPECT_EQ(timeline.bytes_played(), 2u);
  EXPECT_FALSE(timeline.ended());
  EXPECT_TRUE(timeline.starved());
  // Nothing came for a while: the next bytes are paced from when they come.
  timeline.AdvanceTo(5000);
  ASSERT_EQ(::write(fds[1], "CDEF", 4), 4);
  ::close(fds[1]);
  // Only the 2 ms since the last advance count, 1.92 bytes, so just C is drawn; counted from 0 ms,
  // all four would appear at once. The write end is closed by now, which lets the last advance
  // find the end.
  timeline.AdvanceTo(5002);
  EXPECT_EQ(timeline.bytes_played(), 3u);
  EXPECT_FALSE(timeline.starved());
  timeline.AdvanceTo(6000);
  EXPECT_TRUE(timeline.ended());
  EXPECT_EQ(timeline.display().screen.RowText(1).substr(0, 7), "ABCDEF ");
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(fds[0]);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// Gives the first eight columns of each row from row 1 on, each closed by a bar, so "menu" reads
// as "menu" and four spaces before the bar. It plays the source from where it stands.
std::string PlayedRows(ReplaySource& source, int rows) {
  ReplayTimeline timeline(source, TimelineOptions{kUnpaced, false, 0});
  timeline.AdvanceTo(0);
  std::string text;
  for (int row = 1; row <= rows; ++row) text += timeline.display().screen.RowText(row).substr(0, 8) + "|";
  return text;
}

TEST(ReplayLineEnds, AFileWithoutACrTakesEachLfAsANewLine) {
  const struct {
    std::string bytes;
    std::string rows;
  } cases[] = {
      {"menu\n item\n", "menu    | item   |        |"},
      // One CR anywhere keeps the console's LF, which keeps the column.
      {"menu\n item\n\r", "menu    |     ite|        |"},
      // A CR after the content's end is not the content's.
      {"menu\n item\n\x1A\r", "menu    | item   |        |"},
  };
  for (const auto& c : cases) {
    // When the LF keeps the column, the cursor stays in column 5 after "menu": the space lands
    // there, "item" starts in column 6, and the cut at eight columns leaves "ite".
    const auto source = ReplaySource::FromBytes("lines.ans", c.bytes);
    EXPECT_EQ(PlayedRows(*source, 3), c.rows) << c.bytes;
  }
  // A file on disk is judged on all of it, beyond what the replay has read.
  TempDir dir;
  // The bells draw nothing and only push the CR more than two reads past the first LF. The b in
  // column 2 shows that the CR was known before that LF was played.
  dir.Write("long.ans", "a\nb" + std::string(ReplayTimeline::kReadBytes * 2, '\a') + "\r");
  ReplayOpenError error;
  const auto file = ReplaySource::Open(dir.File("long.ans"), &error);
  ASSERT_TRUE(file) << error.message;
  EXPECT_EQ(PlayedRows(*file, 2), "a       | b      |");
}

// Standard input cannot be read ahead: what has come when the first LF
// comes decides.
TEST(ReplayLineEnds, APipeIsJudgedAtItsFirstLf) {
  for (const bool cr_first : {false, true}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(fds[0], STDIN_FILENO);
    ReplayOpenError error;
    auto source = ReplaySource::Open("-", &error);
    ASSERT_TRUE(source) << error.message;
    ReplayTimeline timeline(*source, TimelineOptions{kUnpaced, false, 0});
    const std::string first = cr_first ? "\r" : "";
    ASSERT_EQ(::write(fds[1], (first + "ab\ncd").data(), first.size() + 5), static_cast<ssize_t>(first.size() + 5));
    // This advance must come between the two writes: it plays the first LF while the later CR has
    // not been sent, so only a CR in the first piece can count.
    timeline.AdvanceTo(10);
    ASSERT_EQ(::write(fds[1], "\r\nef", 4), 4);
    ::close(fds[1]);
    timeline.AdvanceTo(20);
    EXPECT_TRUE(timeline.ended());
    const TextScreen& page = timeline.display().screen;
    // With a CR seen first, the LF keeps column 3 and two blanks precede "cd"; without one, the LF
    // returns to column 1.
    EXPECT_EQ(page.RowText(2).substr(0, 4), cr_first ? "  cd" : "cd  ");
    // The CR and LF of the second piece lead to column 1 of the next row under either reading,
    // without an extra row.
    EXPECT_EQ(page.RowText(3).substr(0, 4), "ef  ");
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(fds[0]);
  }
}

}  // namespace
}  // namespace ansireel::testing

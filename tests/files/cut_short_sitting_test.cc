// A sitting cut short (a kill, a crash, a full disk: the run ends without
// its closing) comes back: the next --continue takes the recording, nothing
// drawn is lost, and the SAUCE record and the text companion are whole
// again at its exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "files/art_closing.h"
#include "files/sitting_note.h"
#include "formats/sauce.h"
#include "formats/sauce_writer.h"
#include "support/bbs_page.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

constexpr const char* kFirstSitting = "\"first\" Down Return \"row two\"";
constexpr const char* kSecondSitting = "\"more\" Down Down Alt-1 \"x\" Down \"yz\" Esc \"Y\" \"N\"";

std::string Row(const TextScreen& screen, int row) { return screen.RowText(row).substr(0, 79); }

// The closing is there, the note is gone, the record has its title, and
// the text companion holds what the replay shows.
void ExpectWhole(const Session& s, const std::string& what) {
  SCOPED_TRACE(what);
  const std::string art = s.dir.Read("pic.ANS").value_or("");
  const std::optional<SauceRecord> record = ReadSauce(art).record;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->title.substr(0, 4), "Kept");
  EXPECT_EQ(ScanClosing(art, BeforeSauce(art, record).size()).verdict, ClosingVerdict::kOwn);
  EXPECT_FALSE(s.dir.Exists("pic.ANS.sitting"));
  const TextScreen replay = PictureOf(art);
  EXPECT_EQ(Row(replay, 1).substr(0, 5), "first");
  EXPECT_EQ(Row(replay, 3).substr(0, 7), "row two");
  const std::string text = s.dir.Read("pic.TXT").value_or("");
  ASSERT_GE(text.size(), 81u * 3);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(text.substr((row - 1) * 81, 79), Row(replay, row)) << row;
  EXPECT_EQ(text.size() % 81, 0u);
}

// A --continue sitting ends at every write and every sync it makes, as a
// kill there would end it; the next --continue carries the recording on.
TEST(CutShortSitting, EveryStageOfAContinueSittingComesBack) {
  Session first;
  first.options.recording.title = "Kept";
  ASSERT_EQ(first.Run(kFirstSitting, "pic").outcome.status, 3);
  const std::string art = first.dir.Read("pic.ANS").value_or("");
  const std::string text = first.dir.Read("pic.TXT").value_or("");
  for (int fault = 1; fault <= 24; ++fault) {
    const bool sync = fault > 12;
    const std::string what = std::string(sync ? "sync " : "write ") + std::to_string(sync ? fault - 12 : fault);
    Session s;
    s.dir.Write("pic.ANS", art);
    s.dir.Write("pic.TXT", text);
    s.options.recording.continueName = "pic";
    if (sync) {
      s.options.faults.fail_sync_number = fault - 12;
    } else {
      s.options.faults.fail_write_number = fault;
    }
    s.RunRaw(kSecondSitting);
    s.options.faults = {};
    const HeadlessOutcome again = s.RunRaw("Esc \"Y\" \"N\"");
    EXPECT_EQ(again.status, 0) << what << ": " << again.report;
    ExpectWhole(s, what);
  }
}

// A first sitting ended before its closing is taken up by --continue, with
// the record its command line asked for.
TEST(CutShortSitting, AFirstSittingCutShortIsCarriedOn) {
  for (int fault = 2; fault <= 8; ++fault) {
    Session s;
    s.options.recording.title = "Kept";
    s.options.faults.fail_write_number = fault;
    s.Run(std::string(kFirstSitting) + " Esc \"Y\" \"N\"", "pic");
    s.options.faults = {};
    s.options.recording.title.reset();
    s.options.recording.continueName = "pic";
    s.RunRaw(std::string(kFirstSitting) + " Esc \"Y\" \"N\"");
    const std::string art = s.dir.Read("pic.ANS").value_or("");
    EXPECT_EQ(ScanClosing(art, BeforeSauce(art, ReadSauce(art).record).size()).verdict, ClosingVerdict::kOwn)
        << fault;
    EXPECT_EQ(ReadSauce(art).record.value_or(SauceRecord{}).title.substr(0, 4), "Kept") << fault;
    EXPECT_FALSE(s.dir.Exists("pic.ANS.sitting"));
  }
}

// A record given to a cut-short recording meanwhile (ansireel sauce adds
// a 0x1A before it) is the record kept, and the drawing goes on before it.
TEST(CutShortSitting, ARecordGivenMeanwhileIsKeptAndTheDrawingGoesOnBeforeIt) {
  Session s;
  s.options.faults.fail_write_number = 6;
  s.Run(std::string(kFirstSitting) + " Esc \"Y\" \"N\"", "pic");
  ASSERT_TRUE(s.dir.Exists("pic.ANS.sitting"));
  const std::string cut = s.dir.Read("pic.ANS").value_or("");
  SauceRecord record = EditorSauceRecord();
  record.title = "Kept";
  record.file_size = static_cast<uint32_t>(cut.size());
  s.dir.Write("pic.ANS", cut + "\x1A" + SauceBlockOf(record));
  s.options.faults = {};
  s.options.recording.continueName = "pic";
  ASSERT_EQ(s.RunRaw("\"more\" Esc \"Y\" \"N\"").status, 0);
  const std::string art = s.dir.Read("pic.ANS").value_or("");
  const std::optional<SauceRecord> kept = ReadSauce(art).record;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->title.substr(0, 4), "Kept");
  EXPECT_EQ(ScanClosing(art, BeforeSauce(art, kept).size()).verdict, ClosingVerdict::kOwn);
  // One 0x1A, the closing's: the new drawing replays after the old.
  EXPECT_EQ(BeforeSauce(art, kept).find('\x1A'), BeforeSauce(art, kept).size() - 1);
  const std::string row = Row(PictureOf(art), 1);
  EXPECT_NE(row.find("more"), std::string::npos) << row;
  EXPECT_EQ(row.substr(0, 3), cut.substr(cut.size() - 3)) << row;
}

// The real thing: the program killed with SIGKILL at some moment of a long
// sitting, then carried on.
TEST(CutShortSitting, AKilledProgramIsCarriedOn) {
  Session first;
  first.options.recording.title = "Kept";
  ASSERT_EQ(first.Run(kFirstSitting, "pic").outcome.status, 3);
  first.dir.Write("long.script", "\"abcdefghij\"*30000 Alt-1*20000\n");
  for (int delay_ms : {5, 40, 150}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::execl(ANSIREEL_BINARY, ANSIREEL_BINARY, "--script", first.dir.File("long.script").c_str(), "--dir",
              first.dir.path().c_str(), "--continue", "pic", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    first.options.recording = {};
    first.options.recording.continueName = "pic";
    const HeadlessOutcome again = first.RunRaw("Esc \"Y\" \"N\"");
    ASSERT_EQ(again.status, 0) << delay_ms << ": " << again.report;
    ExpectWhole(first, "killed after " + std::to_string(delay_ms) + " ms");
  }
}

// A sitting that draws nothing leaves both files byte for byte as they were,
// also when the last character went into column 80 (the replay's cursor
// has wrapped to the next row there).
TEST(CutShortSitting, ASittingThatDrawsNothingChangesNothing) {
  for (const char* drawing : {"Down*4 Right*79 Insert", "Down*4 \"" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzab\"",
                              kFirstSitting}) {
    Session s;
    s.options.recording.title = "Kept";
    ASSERT_EQ(s.Run(std::string(drawing) + " Esc \"Y\" \"N\"", "pic").outcome.status, 0);
    const std::string art = s.dir.Read("pic.ANS").value_or("");
    const std::string text = s.dir.Read("pic.TXT").value_or("");
    s.options.recording = {};
    s.options.recording.continueName = "pic";
    ASSERT_EQ(s.RunRaw("Esc \"Y\" \"N\"").status, 0) << drawing;
    EXPECT_EQ(s.dir.Read("pic.ANS"), art) << drawing;
    EXPECT_EQ(s.dir.Read("pic.TXT"), text) << drawing;
  }
}

TEST(CutShortSitting, EndsBeforeAClosingBegunOrAnItemLeftUnfinished) {
  struct Case {
    std::string recording;
    size_t end;
  };
  const Case cases[] = {
      {"\x1B[2Jabc", 7},
      {"\x1B[2Jabc\x1B[01;0", 7},
      {"\x1B[2Jabc\x1B", 7},
      {"\x1B[2Jabc\x1B[0;37;40m", 17},
      {"\x1B[2Jabc\x1B[MFT120", 7},
      {"\x1B[2Jabc\x1B[MFT120\x0E", 16},
      {"\x1B[2Jabc\x1B[s\r\x1B[u\x1B[0", 7},
      {"\x1B[2Jabc\x1B[s\r\x1B[u\x1B[02;01H\x1B[37;40;0m\r\n\x1A" "SAUCE00", 7},
      {"\x1B[2Jabc\x1B[s\r\n\x1B[u", 15},  // a line break is whole
  };
  for (const Case& c : cases) EXPECT_EQ(CutShortEnd(c.recording), c.end) << c.recording;
}

TEST(CutShortSitting, TheNoteReadsBackAndNothingElseIsOne) {
  SittingNote note;
  note.highestRow = 17;
  SauceRecord record;
  record.title = "T";
  record.comments = {"one"};
  note.sauce = record;
  const std::optional<SittingNote> back = ReadSittingNote(SittingNoteBytes(note));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->highestRow, 17);
  ASSERT_TRUE(back->sauce);
  EXPECT_EQ(back->sauce->title.substr(0, 1), "T");
  EXPECT_EQ(back->sauce->comments.size(), 1u);
  EXPECT_TRUE(ReadSittingNote(SittingNoteBytes(SittingNote{})));
  const std::string whole = SittingNoteBytes(note);
  for (size_t cut = 0; cut < whole.size(); cut += 7) EXPECT_FALSE(ReadSittingNote(whole.substr(0, cut))) << cut;
  EXPECT_FALSE(ReadSittingNote("ansireel sitting\nhighest 99\nsauce 0\n"));
}

}  // namespace
}  // namespace ansireel::testing

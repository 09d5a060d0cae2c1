// `ansireel sauce` and the records the editor writes at exit.
#include "app/sauce_command.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "formats/sauce_writer.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// 2024-01-15 at noon UTC: the same date in every time zone of the tests.
constexpr std::time_t kFixedNow = 1705320000;
std::time_t FixedNow() { return kFixedNow; }

struct Ran {
  int status = 0;
  std::string out;
  std::string err;
};

Ran Sauce(TempDir& dir, std::vector<std::string> args, FileFaults faults = {}) {
  std::vector<char*> argv;
  std::string name = "sauce";
  argv.push_back(name.data());
  for (std::string& a : args) argv.push_back(a.data());
  std::string problem;
  const std::optional<SauceCommand> command = ParseSauceCommand(static_cast<int>(argv.size()), argv.data(), &problem);
  EXPECT_TRUE(command) << problem;
  FileSystem fs(dir.path());
  fs.faults = faults;
  std::ostringstream out;
  std::ostringstream err;
  Ran ran;
  ran.status = RunSauceCommand(*command, fs, out, err, FixedNow);
  ran.out = out.str();
  ran.err = err.str();
  return ran;
}

const std::string kPicture = "\x1B[2J\x1B[1;33;44mHello\x1B[0m\r\n";

TEST(SauceCommand, WritesARecordAfterAnEndOfTextItAddsAndShowsIt) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  EXPECT_EQ(Sauce(dir, {"pic.ans"}).status, 1);
  EXPECT_EQ(Sauce(dir, {"pic.ans"}).out, "pic.ans: no SAUCE record\n");
  ASSERT_EQ(Sauce(dir, {"pic.ans", "--title", "Hello", "--author", "Me", "--comment", "made in ansireel"}).status, 0);
  const std::string file = dir.Read("pic.ans").value_or("");
  EXPECT_EQ(file.substr(0, kPicture.size() + 1), kPicture + "\x1A");
  SauceRecord expected = EditorSauceRecord();
  expected.title = "Hello";
  expected.author = "Me";
  expected.date = "20240115";
  expected.comments = {"made in ansireel"};
  expected.file_size = static_cast<uint32_t>(kPicture.size());
  expected.tinfo[1] = 1;
  EXPECT_EQ(file.substr(kPicture.size() + 1), SauceBlockOf(expected));
  const Ran shown = Sauce(dir, {"pic.ans"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, "title: Hello\nauthor: Me\ngroup: \ndate: 20240115\nsize: " + std::to_string(kPicture.size()) +
                           "\ndata type: 1\nfile type: 1\nwidth: 80\nlines: 1\nflags: 0\nfont: IBM VGA\n"
                           "comment: made in ansireel\n");
}

TEST(SauceCommand, ReplacesARecordKeepingWhatIsNotGiven) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  ::chmod(dir.File("pic.ans").c_str(), 0600);
  Sauce(dir, {"pic.ans", "--title", "Old", "--group", "Crew", "--comment", "one", "--comment", "two"});
  ASSERT_EQ(Sauce(dir, {"pic.ans", "--title", "New", "--no-comments"}).status, 0);
  const std::string file = dir.Read("pic.ans").value_or("");
  const SauceRead read = ReadSauce(file);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(read.record->title, "New");
  EXPECT_EQ(read.record->group, "Crew");
  EXPECT_TRUE(read.record->comments.empty());
  // The picture and its one end-of-text mark, then the record alone.
  EXPECT_EQ(file, kPicture + "\x1A" + file.substr(kPicture.size() + 1));
  EXPECT_EQ(file.size(), kPicture.size() + 1 + kSauceRecordBytes);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File("pic.ans").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // the file's permissions stay
}

TEST(SauceCommand, AFullDiskLeavesTheFileWhole) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  Sauce(dir, {"pic.ans", "--title", "Kept"});
  const std::string before = dir.Read("pic.ans").value_or("");
  FileFaults full;
  full.disk_space_bytes = 40;
  const Ran ran = Sauce(dir, {"pic.ans", "--title", "Lost", "--comment", "never written"}, full);
  EXPECT_EQ(ran.status, 28);
  EXPECT_NE(ran.err.find("No space left on device"), std::string::npos) << ran.err;
  EXPECT_EQ(dir.Read("pic.ans"), before);
  EXPECT_FALSE(dir.Exists("pic.ans.sauce-new"));
}

// Showing a record reads the file's last bytes only: a file of 3 GiB (holes
// but for its record) is shown at once, in little memory.
TEST(SauceCommand, ShowingReadsOnlyTheRecord) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  ASSERT_EQ(Sauce(dir, {"pic.ans", "--title", "Far away"}).status, 0);
  const std::string small = dir.Read("pic.ans").value_or("");
  const std::string block = small.substr(small.size() - 129);
  const int fd = ::open(dir.File("big.ans").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, block.data(), block.size(), off_t{3} << 30), static_cast<ssize_t>(block.size()));
  ::close(fd);
  const Ran ran = Sauce(dir, {"big.ans"});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out.substr(0, 16), "title: Far away\n");
  // A device has no last bytes to read.
  EXPECT_EQ(Sauce(dir, {"/dev/zero"}).status, EINVAL);
}

// A FIFO is never replaced by a regular file (nor read, which would wait
// for a writer).
TEST(SauceCommand, AnEditOfAFifoIsRefused) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe.ans").c_str(), 0644), 0);
  const Ran ran = Sauce(dir, {"pipe.ans", "--title", "T"});
  EXPECT_EQ(ran.status, EINVAL);
  EXPECT_EQ(ran.err, "ansireel: cannot write pipe.ans: it is a FIFO, not a regular file, and is left alone (I/O error 22)\n");
  struct stat info {};
  EXPECT_TRUE(::lstat(dir.File("pipe.ans").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// The temporary file has a name of its own each time: a file already under
// an old temporary name is kept when it is somebody's, removed when it is
// what an edit cut short was writing (the picture's bytes from the start).
TEST(SauceCommand, TemporaryFilesAreUniqueAndStaleOnesOfOursGo) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  dir.Write("pic.ans.sauce-new", "someone's");
  dir.Write("pic.ans.sauce-Ab3dE9", "somebody else's, too");
  dir.Write("pic.ans.sauce-zzzzzz", kPicture.substr(0, 7));
  dir.Write("pic.ans.sauce-yyyyyy", kPicture + "\x1A" + "SAUC");
  ASSERT_EQ(Sauce(dir, {"pic.ans", "--title", "T"}).status, 0);
  EXPECT_EQ(dir.Read("pic.ans.sauce-new"), "someone's");
  EXPECT_EQ(dir.Read("pic.ans.sauce-Ab3dE9"), "somebody else's, too");
  EXPECT_FALSE(dir.Exists("pic.ans.sauce-zzzzzz"));
  EXPECT_FALSE(dir.Exists("pic.ans.sauce-yyyyyy"));
  dir.Write("pic.ans.sauce-new", kPicture);
  ASSERT_EQ(Sauce(dir, {"pic.ans", "--title", "U"}).status, 0);
  EXPECT_FALSE(dir.Exists("pic.ans.sauce-new"));
  EXPECT_EQ(Sauce(dir, {"pic.ans"}).out.substr(0, 9), "title: U\n");
}

// An editor recording into the file holds its lock: the record is not
// written under it, and showing the record still works.
TEST(SauceCommand, AFileAnEditorRecordsIsNotRewritten) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  FileSystem editor(dir.path());
  ASSERT_TRUE(editor.Lock("pic.ans", /*create=*/false));
  const Ran ran = Sauce(dir, {"pic.ans", "--title", "T"});
  EXPECT_EQ(ran.status, EWOULDBLOCK);
  EXPECT_EQ(ran.err, "ansireel: cannot write pic.ans: another ansireel is recording into it (I/O error " +
                         std::to_string(EWOULDBLOCK) + ")\n");
  EXPECT_EQ(dir.Read("pic.ans"), kPicture);
  EXPECT_FALSE(dir.Exists("pic.ans.sauce-new"));
  EXPECT_EQ(Sauce(dir, {"pic.ans"}).status, 1);
  editor.Unlock("pic.ans");
  EXPECT_EQ(Sauce(dir, {"pic.ans", "--title", "T"}).status, 0);
}

// ENOENT is 2, the number of a usage error: a missing file has its own
// status, and the line still names the error.
TEST(SauceCommand, AMissingFileIsNotAUsageError) {
  TempDir dir;
  for (const char* edit : {"", "--title"}) {
    SCOPED_TRACE(edit);
    std::vector<std::string> args = {"gone.ans"};
    if (*edit) args.insert(args.end(), {edit, "T"});
    const Ran ran = Sauce(dir, args);
    EXPECT_EQ(ran.status, 2);  // ENOENT, as every file error gives its number
    EXPECT_EQ(ran.err, "ansireel: cannot open gone.ans: No such file or directory (I/O error 2)\n");
    EXPECT_FALSE(dir.Exists("gone.ans"));
  }
}

TEST(SauceCommand, BadArgumentsAreUsageProblems) {
  for (std::vector<std::string> args : {std::vector<std::string>{},
                                        {"a", "b"},
                                        {"a", "--title"},
                                        {"a", "--bogus"},
                                        {"a", "--comment", "x", "--no-comments"}}) {
    std::vector<char*> argv;
    std::string name = "sauce";
    argv.push_back(name.data());
    for (std::string& a : args) argv.push_back(a.data());
    std::string problem;
    EXPECT_FALSE(ParseSauceCommand(static_cast<int>(argv.size()), argv.data(), &problem));
    EXPECT_FALSE(problem.empty());
  }
}

// At exit the art file gets the record after its closing: the size is the
// bytes before the closing's 0x1A, the lines are the text companion's.
TEST(SauceAtExit, TheEditorsRecordFollowsTheClosing) {
  Session s;
  s.options.clock = FixedNow;
  s.options.recording.title = "Night";
  s.options.recording.author = "Me";
  s.options.recording.group = "Crew";
  s.options.recording.comments = {"first", "second"};
  const SessionRun run = s.Run("Down*5 \"drawn\" Esc \"y\" \"n\"", "pic");
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.report;
  const size_t end = run.art.find('\x1A');
  ASSERT_NE(end, std::string::npos);
  SauceRecord expected = EditorSauceRecord();
  expected.title = "Night";
  expected.author = "Me";
  expected.group = "Crew";
  expected.date = "20240115";
  expected.comments = {"first", "second"};
  expected.file_size = static_cast<uint32_t>(end);
  expected.tinfo[1] = static_cast<uint16_t>(run.text.size() / 81);
  EXPECT_EQ(run.art.substr(end + 1), SauceBlockOf(expected));
  EXPECT_EQ(expected.tinfo[1], 6);
}

TEST(SauceAtExit, AContinuedRecordingKeepsItsRecordWithTheNewSizeAndLines) {
  Session s;
  s.options.clock = FixedNow;
  s.options.recording.title = "Night";
  s.options.recording.comments = {"first sitting"};
  s.Run("\"one\" Esc \"y\" \"n\"", "pic");
  s.options.recording = {};
  s.options.recording.continueName = "pic";
  s.options.recording.author = "Me";
  s.options.clock = [] { return kFixedNow + 40 * 86400; };
  const HeadlessOutcome out = s.RunRaw("Down*9 \"two\" Esc \"y\" \"n\"");
  ASSERT_EQ(out.status, 0) << out.report;
  const std::string art = s.dir.Read("pic.ANS").value_or("");
  const SauceRead read = ReadSauce(art);
  ASSERT_TRUE(read.record) << SauceErrorText(read.error);
  EXPECT_EQ(read.record->title, "Night");
  EXPECT_EQ(read.record->author, "Me");
  EXPECT_EQ(read.record->date, "20240115");  // the day the picture was begun
  EXPECT_EQ(read.record->comments, std::vector<std::string>{"first sitting"});
  EXPECT_EQ(read.record->file_size, art.find('\x1A'));
  EXPECT_EQ(read.record->tinfo[1], s.dir.Read("pic.TXT").value_or("").size() / 81);
  EXPECT_EQ(art.find("SAUCE00"), art.rfind("SAUCE00"));
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// What a field loses on its way into the record is said, one line each;
// the record is written all the same.
TEST(SauceCommand, SaysWhatItCutOrReplaced) {
  TempDir dir;
  dir.Write("pic.ans", kPicture);
  const Ran ran = Sauce(dir, {"pic.ans", "--title", std::string(40, 't'), "--author", "\xE6\x97\xA5 me?", "--group",
                              "Crew", "--comment", std::string(70, 'c')});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "ansireel: --title: cut to 35 characters, \"" + std::string(35, 't') +
                         "\"\n"
                         "ansireel: --author: 1 character code page 437 cannot spell, written as ?\n"
                         "ansireel: --comment: cut to 64 characters, \"" +
                         std::string(64, 'c') + "\"\n");
  EXPECT_EQ(Sauce(dir, {"pic.ans", "--title", "Fine"}).err, "");
}

}  // namespace
}  // namespace ansireel::testing

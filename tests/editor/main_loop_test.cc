// Whole sessions of the recording editor: start-up, typing, the plain keys,
// the exit prompt and the exit, scrolling mode, hang-up and failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "core/art_stream.h"
#include "files/sitting_note.h"
#include "support/session.h"
#include "system/file_system.h"

namespace ansireel::testing {
namespace {

inline Cell At(const TextScreen& s, int column, int row) { return s.GetCell(CellIndexOf(column, row)); }

std::string Row(const TextScreen& s, int row) { return ScreenText(s, row, row); }

TEST(StartUp, StatusLineAndStripAreDrawn) {
  Session s;
  const SessionRun run = s.Run("");
  EXPECT_EQ(Row(run.final_screen, 24),
            " BC = BLACK FC = WHITE       1  1      176   ATTR = Normal     DRAW IS OFF ░▒▓█ \n");
  for (int c = 1; c <= 79; ++c) EXPECT_EQ(At(run.final_screen, c, 24).attribute, 0x07) << c;
  for (int i = 0; i < 80; ++i) {
    const Cell cell = At(run.final_screen, i + 1, 25);
    EXPECT_EQ(cell.character, 136 + i);
    EXPECT_EQ(cell.attribute, i == 40 ? 0x0F : 0x09);
  }
  // The canvas is clear and the art file holds its opening and closing only.
  EXPECT_EQ(Row(run.final_screen, 1), std::string(80, ' ') + "\n");
  EXPECT_EQ(run.art, kArtOpening + ArtClosing(2));
  EXPECT_EQ(run.outcome.status, 3);
}

TEST(StartUp, StripKeysWrapAroundTheCodes) {
  struct Case {
    const char* keys;
    int selected;
  };
  const Case cases[] = {
      {"F10", 177},    {"F9", 175},   {"F11", 175},       {"F12", 177},          {"Alt-F9", 166}, {"Alt-F10", 186},
      {"F10*79", 255}, {"F10*80", 0}, {"F10*80 F9", 255}, {"F10*74 Alt-F10", 4}, {"F9*176", 0},   {"F9*177", 255},
  };
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(c.keys);
    const TextScreen& screen = run.final_screen;
    EXPECT_EQ(At(screen, 41, 25).character, c.selected) << c.keys;
    EXPECT_EQ(At(screen, 41, 25).attribute, 0x0F) << c.keys;
    EXPECT_EQ(At(screen, 1, 25).character, (c.selected - 40 + 256) % 256) << c.keys;
    const std::string code = std::to_string(c.selected);
    EXPECT_EQ(Row(screen, 24).substr(39, code.size() + 1), code + " ") << c.keys;
  }
}

TEST(Typing, WrapsOnTheLastRowAndBeepsInColumn80) {
  Session s;
  const SessionRun run = s.Run("Down*22 Right*77 \"abcd\"");
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[23;78H\x1B[0;37;40mabc\x1B[23;01Hd") + ArtClosing(22));
  EXPECT_EQ(At(run.final_screen, 80, 23).character, 'c');
  EXPECT_EQ(At(run.final_screen, 1, 23).character, 'd');
  // One beep, for the key pressed while the cursor stood in column 80.
  EXPECT_EQ(std::count(run.outcome.speaker_log.begin(), run.outcome.speaker_log.end(), '\n'), 2);
  EXPECT_NE(run.outcome.speaker_log.find(" on 2650\n"), std::string::npos);
}

TEST(PlainKeys, CursorMovesAtTheEdges) {
  struct Case {
    const char* keys;
    int column, row;
  };
  // Each case types X where the keys leave the cursor.
  const Case cases[] = {
      {"Backspace", 80, 1},      {"Down*4 Backspace", 80, 4}, {"Down*4 Home", 1, 4},
      {"Down*22 Return", 1, 23}, {"Right*5 Return", 1, 2},    {"Left Up", 1, 1},
      {"Down*30", 1, 23},        {"Right*90", 80, 1},         {"PgDn*3", 4, 4},
  };
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(std::string(c.keys) + " \"X\"");
    EXPECT_EQ(At(run.final_screen, c.column, c.row).character, 'X') << c.keys;
    EXPECT_NE(run.art.find(CursorPositionForm(c.column, c.row) + "\x1B[0;37;40mX"), std::string::npos) << c.keys;
  }
}

TEST(ExitPrompt, AnyOtherKeyGivesTheScreenBackExactly) {
  Session s;
  const SessionRun run = s.Run("\"abc\" Down*6 \"de\" dump before.dump Esc dump during.dump \"n\" dump after.dump");
  const auto before = s.dir.Read("before.dump");
  ASSERT_TRUE(before);
  EXPECT_EQ(s.dir.Read("after.dump"), before);
  EXPECT_NE(s.dir.Read("during.dump"), before);
  // Nothing of the prompt reaches the art file, and editing goes on.
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mabc\x1B[07;04Hde") + ArtClosing(6));
  EXPECT_EQ(run.outcome.status, 3);
}

TEST(ExitPrompt, ExtendedKeyCancelsAndItsScanCodeIsTyped) {
  Session s;
  const SessionRun run = s.Run("Esc F1");
  // F-1 is 0, 59: the 0 cancels, the 59 is typed as ';'.
  EXPECT_EQ(At(run.final_screen, 1, 1).character, ';');
}

TEST(ExitSequence, YesWritesFilesAndRemindsToRename) {
  Session s;
  const SessionRun run = s.Run("\"Hi\" Esc \"y\" \"q\" \"Y\"", "pic");
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.report;
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mHi") + ArtClosing(2));
  ASSERT_EQ(run.text.size(), 3u * 81);
  EXPECT_EQ(run.text.substr(0, 3), "Hi ");
  // The reminder is drawn over the closing dialogue.
  const TextScreen& screen = run.final_screen;
  EXPECT_EQ(Row(screen, 1).substr(0, 23), " A N S I   FILE WRITTEN");
  EXPECT_EQ(Row(screen, 2).substr(0, 55), "File has been named pic.ANS, Do you want to rename it? ");
  EXPECT_EQ(Row(screen, 8), std::string(19, ' ') + "┬┬─┐ ┌┬─┐     ┬┬ ┌┬┬┐ " + std::string(39, ' ') + "\n");
  EXPECT_EQ(Row(screen, 9), std::string(19, ' ') + "▐▌ │ ▐▌ │     ▐▌  ▐▌  " + std::string(39, ' ') + "\n");
  EXPECT_EQ(Row(screen, 10), std::string(19, ' ') + "┴┴─┘ └┴─┘     ┴┴  ┴┴  " + std::string(39, ' ') + "\n");
  EXPECT_EQ(Row(screen, 12).substr(0, 28), " Just a subtle reminder.....");
}

TEST(Naming, BaseAndFileNames) {
  struct Case {
    const char* typed;
    const char* art;
    const char* text;
  };
  const Case cases[] = {
      {"", "y.ANS", "y.TXT"},
      {"PICTURE.TXT", "PICTURE.ANS", "PICTURE.TXT"},
      {"A.B.C", "A.ANS", "A.TXT"},
      {" lead", "y.ANS", "y.TXT"},
      {"*star", "y.ANS", "y.TXT"},
      {".dot", "y.ANS", "y.TXT"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN.ANS", "ABCDEFGHIJKLMN.TXT"},
      {"MixedCase", "MixedCase.ANS", "MixedCase.TXT"},
  };
  for (const Case& c : cases) {
    Session s;
    std::string script;
    if (*c.typed) script = "\"" + std::string(c.typed) + "\" ";
    script += "Return \"z\"";
    const HeadlessOutcome outcome = s.RunRaw(script);
    EXPECT_EQ(outcome.status, 3) << c.typed;
    EXPECT_EQ(s.dir.Read(c.art).value_or("missing"), std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mz") + ArtClosing(2))
        << c.typed;
    EXPECT_TRUE(s.dir.Exists(c.text)) << c.typed;
  }
}

// DEL, which a terminal's Backspace key sends, rubs out as Backspace does:
// it never becomes a character of the name.
TEST(Naming, ATypedDeleteRubsOut) {
  Session s;
  EXPECT_EQ(s.RunRaw("\"abx\" byte:127 \"c\" Return \"z\"").status, 3);
  EXPECT_TRUE(s.dir.Exists("abc.ANS"));
  EXPECT_TRUE(s.dir.Exists("abc.TXT"));
}

TEST(Naming, ExistingArtFileIsReplacedOnlyAfterYes) {
  // Any answer but yes asks for a different name; the same name asks again.
  Session s;
  s.dir.Write("old.ANS", "precious");
  EXPECT_EQ(s.RunRaw("\"old\" Return \"n\" Return \"old\" Return Return \"new\" Return \"z\"").status, 3);
  EXPECT_EQ(s.dir.Read("old.ANS"), "precious");
  EXPECT_TRUE(s.dir.Exists("new.ANS"));

  Session yes;
  yes.dir.Write("old.ANS", "precious");
  EXPECT_EQ(yes.RunRaw("\"old\" Return \"yes\" Return \"z\"").status, 3);
  EXPECT_EQ(yes.dir.Read("old.ANS"), std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mz") + ArtClosing(2));
}

TEST(Naming, NameThatCannotBeOpenedStillCountsAsExisting) {
  // A link to nowhere cannot be opened for reading, but the name is taken.
  Session s;
  ASSERT_EQ(::symlink("nowhere", s.dir.File("ghost.ANS").c_str()), 0);
  s.RunRaw("\"ghost\" Return \"n\" Return \"other\" Return");
  EXPECT_TRUE(s.dir.Exists("other.ANS"));
  EXPECT_FALSE(s.dir.Exists("nowhere"));
}

// A name with "/" would put the files elsewhere: refused with the reason,
// and asked again.
TEST(Naming, NameWithASlashIsRefused) {
  for (const char* typed : {"sub/pic", "/tmp/pic"}) {
    Session s;
    const std::string script = "\"" + std::string(typed) + "\" Return dump refused \"ok\" Return \"z\"";
    EXPECT_EQ(s.RunRaw(script).status, 3) << typed;
    EXPECT_EQ(s.dir.Read("ok.ANS").value_or("missing"),
              std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mz") + ArtClosing(2));
    const std::string rows = ScreenText(PageFromDump(s.dir.Read("refused").value_or("")), 1, 2);
    EXPECT_NE(rows.find("__Different__"), std::string::npos) << rows;
    EXPECT_NE(rows.find("NO \"/\" IN A NAME"), std::string::npos) << rows;
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/pic.ANS"));
}

// While another editor records NAME.ANS (holds its lock), the name is in
// use: no question, nothing erased, another name asked for.
TEST(Naming, ArtFileRecordedElsewhereIsInUse) {
  Session s;
  s.dir.Write("busy.ANS", "precious");
  const int held = ::open(s.dir.File("busy.ANS").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(s.RunRaw("\"busy\" Return dump refused \"other\" Return \"z\"").status, 3);
  ::close(held);
  EXPECT_EQ(s.dir.Read("busy.ANS"), "precious");
  EXPECT_TRUE(s.dir.Exists("other.ANS"));
  const std::string rows = ScreenText(PageFromDump(s.dir.Read("refused").value_or("")), 1, 2);
  EXPECT_NE(rows.find("FILE IN USE"), std::string::npos) << rows;
}

// The lock is the file's, held while the file system lives, and moves to
// the new file when the old one is erased and made again.
TEST(Naming, LockIsHeldUntilLetGo) {
  TempDir dir;
  FileSystem first(dir.path());
  FileSystem second(dir.path());
  EXPECT_TRUE(first.Lock("pic.ANS", true));
  EXPECT_TRUE(dir.Exists("pic.ANS"));
  EXPECT_FALSE(second.Lock("pic.ANS", false));
  first.Erase("pic.ANS");
  FileHandle again = first.Create("pic.ANS");
  first.Close(again);
  EXPECT_TRUE(first.Lock("pic.ANS", false));
  EXPECT_FALSE(second.Lock("pic.ANS", true));
  first.Unlock("pic.ANS");
  EXPECT_TRUE(second.Lock("pic.ANS", false));
}

// Typed codes above 127 name the files in UTF-8; the screen shows the name
// as typed.
TEST(Naming, NamesAreUtf8OnTheHost) {
  Session s;
  EXPECT_EQ(s.RunRaw("\"caf\" byte:130 Return Esc \"Y\" dump named \"N\"").status, 0);
  EXPECT_TRUE(s.dir.Exists("caf\xC3\xA9.ANS"));
  EXPECT_TRUE(s.dir.Exists("caf\xC3\xA9.TXT"));
  EXPECT_FALSE(s.dir.Exists("caf\x82.ANS"));
  const std::string rows = ScreenText(PageFromDump(s.dir.Read("named").value_or("")), 1, 4);
  EXPECT_NE(rows.find("File has been named caf\xC3\xA9.ANS,"), std::string::npos) << rows;
}

TEST(ScrollingMode, ReturnOnTheLastRowScrollsAndTheTextCompanionKeepsEveryRow) {
  Session s;
  // Rows 1 to 23 get a letter each, then five more rows scroll in.
  std::string body = "Shift-F10";
  for (int row = 0; row < 28; ++row) {
    body += " \"" + std::string(1, static_cast<char>('A' + row % 26)) + "\" Return";
  }
  body += " Esc \"Y\" \"N\"";
  const SessionRun run = s.Run(body);
  ASSERT_EQ(run.outcome.status, 0) << run.outcome.report;
  // 5 rows left the top, 23 were on the screen at exit. (The last Return
  // scrolled once more, leaving an empty bottom row.)
  ASSERT_EQ(run.text.size() % 81, 0u);
  const size_t lines = run.text.size() / 81;
  EXPECT_EQ(lines, 6u + 23u);
  for (size_t i = 0; i < 28; ++i) {
    EXPECT_EQ(run.text[i * 81], static_cast<char>('A' + i % 26)) << i;
    EXPECT_EQ(run.text.substr(i * 81 + 79, 2), "\r\n");
  }
  // Each scroll step is in the art file.
  size_t steps = 0;
  for (size_t at = run.art.find("\x1B[25;80H "); at != std::string::npos; at = run.art.find("\x1B[25;80H ", at + 1)) {
    ++steps;
  }
  EXPECT_EQ(steps, 6u);
}

TEST(ScrollingMode, CountIsShownAndToggleLeavesTheText) {
  Session s;
  const SessionRun first = s.Run("Shift-F10 Down*22 Return dump one.dump Return");
  const TextScreen one = PageFromDump(s.dir.Read("one.dump").value());
  EXPECT_EQ(Row(one, 24).substr(0, 24), "   SCROLLING  MODE  24  ");
  // The strip scrolled into row 24; nothing of it shows between the fields.
  for (int c : {36, 37, 38, 39, 63, 80}) EXPECT_EQ(At(one, c, 24), (Cell{' ', 0x07})) << c;

  Session twice;
  const SessionRun run = twice.Run("Shift-F10 Shift-F10");
  EXPECT_EQ(Row(run.final_screen, 24).substr(0, 24), "   SCROLLING  MODE  23  ");
  EXPECT_EQ(run.text.size(), 3u * 81);
}

TEST(HangUp, EndOfScriptSavesEverything) {
  Session s;
  const SessionRun run = s.Run("\"abc\"");
  EXPECT_EQ(run.outcome.status, 3);
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mabc") + ArtClosing(2));
  EXPECT_EQ(run.text.substr(0, 4), "abc ");
}

TEST(HangUp, CanvasIsPutBackBeforeTheExport) {
  // Alt-E blanks the screen until a key; the input ends meanwhile.
  Session s;
  const SessionRun run = s.Run("\"abc\" Alt-E");
  EXPECT_EQ(run.outcome.status, 3);
  EXPECT_EQ(run.text.substr(0, 4), "abc ");
}

TEST(HangUp, BeforeTheArtFileExistsNothingIsWritten) {
  Session s;
  EXPECT_EQ(s.RunRaw("\"unfinished").status, 2);  // not even a script
  EXPECT_EQ(s.RunRaw("\"half\"").status, 3);
  EXPECT_FALSE(s.dir.Exists("half.ANS"));
}

TEST(Failures, FullDiskEndsTheRunAndKeepsWhatWasWritten) {
  Session full;
  Session unlimited;
  const std::string body = "\"Hello, world\" Esc \"Y\" \"N\"";
  const SessionRun whole = unlimited.Run(body);
  ASSERT_EQ(whole.outcome.status, 0);
  // The sitting's note beside the art file is written first.
  const long long note = static_cast<long long>(SittingNoteBytes(SittingNote{}).size());
  for (long long room : {0LL, 4LL, 10LL}) {
    Session s;
    s.options.faults.disk_space_bytes = note + room;
    const SessionRun run = s.Run(body);
    EXPECT_EQ(run.outcome.status, 28) << room;
    EXPECT_EQ(run.outcome.report, "ansireel: cannot write y.ANS: No space left on device (I/O error 28)") << room;
    EXPECT_EQ(run.art, whole.art.substr(0, static_cast<size_t>(room))) << room;
  }
}

// Out of memory while the art file is handed to the system (the fifth
// write, after the sitting's note: the "c", at the wait for the Esc): the run
// ends with the report, and both files are still completed as at a hang-up.
TEST(Failures, OutOfMemoryEndsTheRunWithTheFilesComplete) {
  Session s;
  s.options.faults.out_of_memory_write_number = 5;
  const SessionRun run = s.Run("\"abc\" Esc \"Y\" \"N\"");
  EXPECT_EQ(run.outcome.status, 12);
  EXPECT_EQ(run.outcome.report, "ansireel: out of memory");
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mabc") + ArtClosing(2));
  EXPECT_EQ(run.text.substr(0, 4), "abc ");
}

TEST(Failures, NameThatCannotBeMadeAgainEndsTheRun) {
  // A directory of that name: yes to the question, and it is refused, left
  // as it is.
  Session s;
  ASSERT_TRUE(std::filesystem::create_directory(s.dir.File("pic.ANS")));
  const HeadlessOutcome outcome = s.RunRaw("\"pic\" Return \"y\" Return");
  EXPECT_EQ(outcome.status, 21);  // EISDIR
  EXPECT_EQ(outcome.report,
            "ansireel: cannot create pic.ANS: Is a directory (I/O error 21)");
  EXPECT_TRUE(std::filesystem::is_directory(s.dir.File("pic.ANS")));
}

TEST(Monochrome, RefusedBeforeAnyFile) {
  Session s;
  s.options.video_mode = 7;
  const HeadlessOutcome outcome = s.RunRaw("dump mono.dump Return");
  EXPECT_EQ(outcome.status, 0);
  const TextScreen screen = PageFromDump(s.dir.Read("mono.dump").value());
  EXPECT_EQ(Row(screen, 1).substr(0, 32), "          CGA Required          ");
  EXPECT_EQ(Row(screen, 3).substr(0, 32), "  Press RETURN to Exit to DOS   ");
  EXPECT_FALSE(s.dir.Exists("y.ANS"));
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

TEST(StatusLine, HardWriteBlinksOnlyItsOwnText) {
  // Bold, half-block mode with hard write and draw mode on: the status text
  // blinks, what is drawn afterwards does not.
  Session s;
  const SessionRun run =
      s.Run("Tab Alt-X Delete scrolllock on wait 200 F8 wait 200 Backspace scrolllock off wait 100 \"x\"");
  EXPECT_EQ(At(run.final_screen, 1, 1).character, 'x');
  EXPECT_EQ(At(run.final_screen, 1, 1).attribute & kBlinkBit, 0);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

TEST(FKeyTable, AltF9AndAltF10OnlyActWithScrollLockOff) {
  struct Case {
    const char* keys;
    int selected;
  };
  // 196 (─) is selected with Alt-F10 twice from 176; inside line drawing and
  // inside a font the Alt-F strip keys do nothing, F-9 and F-10 still move it.
  const Case cases[] = {
      {"Alt-F10*2", 196},
      {"Alt-F10*2 scrolllock on wait 100 Alt-F10 F10", 197},
      {"Alt-U Alt-F10 F9 Backspace", 175},
  };
  for (const Case& c : cases) {
    Session s;
    const SessionRun run = s.Run(c.keys);
    EXPECT_EQ(At(run.final_screen, 41, 25).character, c.selected) << c.keys;
  }
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

TEST(HangUp, InsideAPaletteTheCursorAndHighestRowComeBackToo) {
  // The palette cursor blinks at row 12 for a while before the input ends.
  Session s;
  const SessionRun run = s.Run("\"abc\" Alt-A wait 1000");
  EXPECT_EQ(run.outcome.status, 3);
  EXPECT_EQ(run.text.size(), 3u * 81);
  EXPECT_EQ(run.text.substr(0, 4), "abc ");
  EXPECT_EQ(run.art, std::string("\x1B[2J\x1B[01;01H\x1B[0;37;40mabc") + ArtClosing(2));
}

}  // namespace
}  // namespace ansireel::testing

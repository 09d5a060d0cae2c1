// Alt-T: a text file painted onto the canvas through the display stream,
// never recorded, whatever the file holds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/session.h"

namespace ansireel::testing {
namespace {

std::string Row(const TextScreen& page, int row) { return page.RowText(row); }
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

// Loads IN.TXT holding `bytes` and leaves at once.
SessionRun Load(Session& s, const std::string& bytes, const std::string& after = "") {
  s.dir.Write("IN.TXT", bytes);
  return s.Run("Alt-T \"y\" \"IN.TXT\" Return " + after);
}

struct LoadCase {
  const char* name;
  std::string file;
  // Rows 1, 2 and 23 of the canvas afterwards.
  std::string row1, row2, row23;
};

std::string Line(char c, int count) { return std::string(static_cast<size_t>(count), c); }

std::string Repeated(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string Numbered(int lines) {
  std::string out;
  for (int i = 1; i <= lines; ++i) out += "line " + std::to_string(i) + "\r\n";
  return out;
}

TEST(TextLoad, RowsOfTheFile) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('A' + i % 26);
  // clang-format off
  const LoadCase cases[] = {
      {"two lines",            "AB\r\nXY\r\n",       "AB", "XY", ""},
      {"a line of 100",        hundred + "\r\n",     hundred.substr(0, 79), hundred.substr(82), ""},
      {"30 lines",             Numbered(30),         "line 1", "line 2", "line 23"},
      {"Ctrl-Z inside",        "AB\r\n\x1A" "CD\r\n", "AB", "", ""},
      {"Unix line ends",       "A\nB\n\nC\n",        "A", "B", ""},
      {"bare CR, then CR LF",  "A\rB\r\nC",          "A", "B", ""},
      {"LF CR is two ends",    "A\n\rB",             "A", "", ""},
      {"UTF-8 blocks and box", "\u2591\u2588\u2554\u2550\n\u00e9\u20ac\n", "\xB0\xDB\xC9\xCD", "\x82?", ""},
      {"not UTF-8: bytes",     "\xB0\xDB\xC9\n\xC3", "\xB0\xDB\xC9", "\xC3", ""},
      {"ASCII only",           "plain\n",            "plain", "", ""},
      {"UTF-8 cut by the limit", Repeated("a\u2591", 3000), Repeated("a\xB0", 40).substr(0, 79),
                               Repeated("a\xB0", 40).substr(0, 79), Repeated("a\xB0", 40).substr(0, 79)},
      {"no line end at all",   Line('x', 5000),      Line('x', 79), Line('x', 79), Line('x', 79)},
      {"empty file",           "",                   "", "", ""},
      {"music never closed",   "AB\x1B[MCD\r\nXY\r\n", "AB", "", ""},
      {"tabs to the next stop", "A\tB\tC\r\n\tD\r\n", "A       B       C", "        D", ""},
      {"BEL and BS left out",  "A\x07" "B\x08" "C\r\n", "ABC", "", ""},
  };
  // clang-format on
  Session nothing;
  const SessionRun untouched = nothing.Run("");
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const SessionRun run = Load(s, c.file);
    ASSERT_EQ(run.outcome.status, 3) << run.outcome.report;
    EXPECT_EQ(Row(run.final_screen, 1), Padded(c.row1));
    EXPECT_EQ(Row(run.final_screen, 2), Padded(c.row2));
    EXPECT_EQ(Row(run.final_screen, 23), Padded(c.row23));
    // The status line and the strip are painted again over the cleared page.
    EXPECT_EQ(Row(run.final_screen, 24).substr(0, 6), " BC = ");
    EXPECT_EQ(run.art, untouched.art);
  }
}

// Every byte of a sequence takes its column, as every byte of a line does.
TEST(TextLoad, EscapeSequencesArePaintedByTheConsoleDriver) {
  Session s;
  const SessionRun run = Load(s, "\x1B[31mRED\x1B[0m ok\r\n");
  EXPECT_EQ(Row(run.final_screen, 1), Padded("     RED     ok"));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(6, 1)), (Cell{'R', 0x04}));
  EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(14, 1)), (Cell{'o', 0x07}));
}

// The loaded text is not recorded: typing after it records exactly what
// typing without it records, at the cursor row it had before Alt-T.
TEST(TextLoad, NothingReachesTheArtFileAndTheCursorRowStays) {
  Session with;
  const SessionRun loaded = Load(with, "AB\r\nXY\r\n", "\"Q\"");
  Session without;
  const SessionRun plain = without.Run("\"Q\"");
  EXPECT_EQ(loaded.art, plain.art);
  EXPECT_EQ(Row(loaded.final_screen, 1), Padded("QB"));

  Session lower;
  lower.dir.Write("IN.TXT", "AB\r\nXY\r\n");
  const SessionRun moved = lower.Run("Down*4 Right*6 Alt-T \"y\" \"IN.TXT\" Return \"Q\"");
  EXPECT_EQ(Row(moved.final_screen, 5), Padded("Q"));
  EXPECT_EQ(Row(moved.final_screen, 1), Padded("AB"));
}

TEST(TextLoad, AnyKeyButYGivesTheScreenBack) {
  Session s;
  const SessionRun answered = s.Run("\"hello\" dump before.dump Alt-T \"n\"");
  const TextScreen before = PageFromDump(s.dir.Read("before.dump").value_or(""));
  EXPECT_EQ(answered.final_screen.page(), before.page());
  Session t;
  const SessionRun plain = t.Run("\"hello\"");
  EXPECT_EQ(answered.art, plain.art);
}

TEST(TextLoad, TypedNameIsUtf8OnTheHost) {
  Session s;
  s.dir.Write("caf\xC3\xA9.txt", "loaded\n");
  const SessionRun run = s.Run("Alt-T \"y\" \"caf\" byte:130 \".txt\" Return");
  EXPECT_EQ(Row(run.final_screen, 1), Padded("loaded"));
}

TEST(TextLoad, WrongNameIsReportedAndAskedAgain) {
  Session s;
  s.dir.Write("IN.TXT", "found\r\n");
  const SessionRun run = s.Run("Alt-T \"Y\" \"NOPE.TXT\" Return dump wrong.dump \"IN.TXT\" Return");
  const TextScreen wrong = PageFromDump(s.dir.Read("wrong.dump").value_or(""));
  // The message shows for two seconds, then the question again.
  EXPECT_GE(run.outcome.elapsed_ms, 2000);
  EXPECT_EQ(Row(wrong, 16).substr(0, 28), "ENTER NAME OF FILE TO LOAD :");
  EXPECT_EQ(Row(run.final_screen, 1), Padded("found"));
}

TEST(TextLoad, ReturnAloneReadsStandardInput) {
  Session s;
  s.options.standard_input = "typed in\r\nby hand\x1Ano more\r\n";
  const SessionRun run = s.Run("Alt-T \"y\" Return");
  EXPECT_EQ(Row(run.final_screen, 1), Padded("typed in"));
  EXPECT_EQ(Row(run.final_screen, 2), Padded("by hand"));
  EXPECT_EQ(Row(run.final_screen, 3), Padded(""));

  Session empty;
  empty.options.standard_input = "";
  const SessionRun nothing = empty.Run("\"gone\" Alt-T \"y\" Return");
  EXPECT_EQ(nothing.outcome.status, 3) << nothing.outcome.report;
  EXPECT_EQ(Row(nothing.final_screen, 1), Padded(""));
}

// What the text companion gets when the input ends: the loaded text once
// the load is done, the canvas before Alt-T while the name is still asked.
TEST(TextLoad, HangUpSavesTheCanvasThatIsShown) {
  Session done;
  const SessionRun loaded = Load(done, "AB\r\n");
  EXPECT_EQ(loaded.text.substr(0, 3), "AB ");
  Session asking;
  const SessionRun cut = asking.Run("\"hi\" Alt-T \"y\" \"IN\"");
  EXPECT_EQ(cut.outcome.status, 3);
  EXPECT_EQ(cut.text.substr(0, 3), "hi ");
}

TEST(TextLoad, RandomBytesAndHugeFilesLoadWithoutHarm) {
  std::mt19937 random(20231222);
  std::string noise(1 << 16, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);
  std::string huge(8 << 20, 'x');
  for (const std::string* file : {&noise, &huge}) {
    Session s;
    const SessionRun run = Load(s, *file, "\"Q\"");
    EXPECT_EQ(run.outcome.status, 3) << run.outcome.report;
    Session t;
    EXPECT_EQ(run.art, t.Run("\"Q\"").art);
    EXPECT_EQ(Row(run.final_screen, 24).substr(0, 6), " BC = ");
  }
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// Blink or reverse switched on by the file stays in the file: in Bold (whose
// colour form resets nothing) the next typed character is drawn as recorded,
// at the cursor of the row it had before the load.
TEST(TextLoad, AttributesLeftOnByTheFileEndWithIt) {
  for (const char* tail : {"\x1B[5m", "\x1B[7m"}) {
    Session s;
    s.dir.Write("IN.TXT", std::string("AB") + tail);
    const SessionRun run = s.Run("Tab Alt-T \"y\" \"IN.TXT\" Return \"Q\"");
    EXPECT_EQ(run.final_screen.GetCell(CellIndexOf(1, 1)), (Cell{'Q', 0x0F})) << tail + 1;
  }
}

}  // namespace
}  // namespace ansireel::testing

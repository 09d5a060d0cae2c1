// The speed steps of the player's + and - keys and its progress row.
#include "app/play_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "replay/modem_speeds.h"

namespace ansireel {
namespace {

// A speed missing from the list moves to its listed neighbour on either side, so 4800 gives 9600
// or 2400. Both ends hold: 300 gets no slower and kUnpaced no faster.
TEST(ModemSpeeds, StepThroughTheListUnpacedLast) {
  struct Case {
    int baud, faster, slower;
  };
  // clang-format off
  const Case cases[] = {
      {300,    1200,     300},
      {14400,  28800,    9600},
      {4800,   9600,     2400},   // between two steps
      {115200, kUnpaced, 57600},
      {kUnpaced, kUnpaced, 115200},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(FasterSpeed(c.baud), c.faster) << c.baud;
    EXPECT_EQ(SlowerSpeed(c.baud), c.slower) << c.baud;
  }
}

TEST(PlayProgress, RowNamesTheFileAndFillsTheBar) {
  SauceRecord sauce;
  sauce.title = "Dark Star";
  sauce.author = "ansi artist";
  // The position and the total are in milliseconds: 65,000 shows as 1:05 and 130,000 as 2:10. The
  // closing 0.5 is the share of the bar that is filled.
  PlayProgress p{"star.ans", &sauce, 9600, false, 65'000, 130'000, 0.5};
  const std::string row = ProgressRow(p);
  ASSERT_EQ(row.size(), 80u);
  const std::string text = "star.ans \"Dark Star\" by ansi artist  9600 bps  1:05 / 2:10 ";
  EXPECT_EQ(row.find(text), 0u) << row;
  const long full = std::count(row.begin(), row.end(), '\xDB');
  const long empty = std::count(row.begin(), row.end(), '\xB0');
  // The text takes 59 of the 80 columns and the bar gets the other 21. Half of 21 is no whole
  // number of cells, so the two counts may differ by one.
  EXPECT_EQ(full + empty, static_cast<long>(80 - text.size()));
  EXPECT_LE(std::abs(full - empty), 1);
}

TEST(PlayProgress, LongNamesGiveWayToTheTimes) {
  // A null record leaves out title and author, and a total that is not known shows as -:--.
  PlayProgress p{std::string(200, 'n'), nullptr, kUnpaced, true, 3'600'000, std::nullopt, 0};
  const std::string row = ProgressRow(p);
  ASSERT_EQ(row.size(), 80u);
  EXPECT_NE(row.find("paused  1:00:00 / -:-- "), std::string::npos) << row;
}

TEST(PlayProgress, GroupAndDateWhereThereIsRoom) {
  SauceRecord sauce;
  sauce.title = "T";
  sauce.author = "A";
  sauce.group = "G";
  sauce.date = "19960401";
  PlayProgress p{"x.ans", &sauce, 300, false, 0, 1000, 0};
  EXPECT_EQ(ProgressRow(p).find("x.ans \"T\" by A / G 1996-04-01  300 bps  0:00 / 0:01 "), 0u) << ProgressRow(p);
  // Only a date of eight digits gets its dashes; this one has seven and comes back as it is.
  EXPECT_EQ(DateText("1996041"), "1996041");
}

// Where the row is short of room, the date, group and author go first,
// then the title is cut inside its quotes with an ellipsis, then the name.
TEST(PlayProgress, LongTitlesEndInAnEllipsis) {
  SauceRecord sauce;
  sauce.title = "The Longest Title A SAUCE Can Hold";  // 34 of 35
  sauce.author = "Somebody";
  sauce.group = "Group";
  const struct {
    std::string name;
    // The last two rows give name and title 45 columns: 28 + 1 + 16 with the cut title, 42 + 3
    // with the title gone. Speed and times take 25 more, which leaves 10 of the 80.
    std::string row_start;
  } kCases[] = {
      {"art.ans", "art.ans \"The Longest Title A SAUCE Can Hold\"  14400 bps"},
      {"picture-with-a-long-name.ans", "picture-with-a-long-name.ans \"The Longest...\"  14400 bps"},
      {std::string(60, 'n'), std::string(42, 'n') + "...  14400 bps"},
  };
  for (const auto& c : kCases) {
    PlayProgress p{c.name, &sauce, 14400, false, 0, 1000, 0};
    const std::string row = ProgressRow(p);
    EXPECT_EQ(row.size(), 80u);
    EXPECT_EQ(row.find(c.row_start), 0u) << row;
  }
}

TEST(PlayProgress, FileNameWithoutItsDirectory) {
  EXPECT_EQ(FileNameOf("/tmp/art/star.ans"), "star.ans");
  EXPECT_EQ(FileNameOf("star.ans"), "star.ans");
  EXPECT_EQ(FileNameOf("standard input"), "standard input");
}

TEST(PlayProgress, TitleWithoutControls) {
  SauceRecord sauce;
  sauce.title = "Caf\x82";  // é in code page 437
  EXPECT_EQ(WindowTitle("a.ans", &sauce), "a.ans - Caf\xC3\xA9 - ansireel");
  EXPECT_EQ(WindowTitle("a.ans", nullptr), "a.ans - ansireel");
  // Control characters in a name are spelled out, since a raw BEL would end the terminal's title
  // sequence early. The bytes C2 9B are one character in UTF-8, the control U+009B, so they give a
  // single escape.
  EXPECT_EQ(WindowTitle("a\n\x1B]0;x\x07\xC2\x9B.ans", nullptr), "a\\x0A\\x1B]0;x\\x07\\u009B.ans - ansireel");
}

}  // namespace
}  // namespace ansireel

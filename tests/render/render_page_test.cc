// The web page in a real browser: headless Chromium opens the file with no
// network; at its #end hook its screenshot is the PNG, pixel for pixel, and
// at its #speaker-log hook it writes the tones it would schedule, which must
// be the speaker log of `ansireel play` for the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "render/render_support.h"
#include "support/sauce_fixture.h"
#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

// Chromium is slow to start on a loaded machine: its own time limit is
// generous, and the page's timers get virtual time, not wall-clock time.
constexpr int kChromiumSeconds = 100;

class RenderPage : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = FindProgram("chromium");
    if (!chromium_) GTEST_SKIP() << "chromium is not installed and could not be (make deps installs it)";
  }

  // One run of the browser with a fresh profile; what it printed.
  std::string Chromium(const std::string& flags, const std::string& page) {
    const std::string profile = dir_.File("profile-" + std::to_string(runs_++));
    // Chromium refuses to run as root inside its sandbox.
    const std::string sandbox = ::geteuid() == 0 ? " --no-sandbox" : "";
    // Niced, so that the browser's processes leave the CPU to tests that run
    // on the wall clock beside it (the speaker's).
    const std::string command = "timeout " + std::to_string(kChromiumSeconds) + " nice -n 15 " + *chromium_ +
                                " --headless --disable-gpu" + sandbox + " --user-data-dir=" + profile +
                                " --no-first-run --no-default-browser-check --disable-extensions"
                                " --disable-background-networking --disable-sync --mute-audio"
                                " --force-device-scale-factor=1 --hide-scrollbars --virtual-time-budget=5000 " +
                                flags + " 'file://" + page + "' >" + dir_.File("chromium.out") + " 2>/dev/null";
    EXPECT_EQ(Shell(command).status, 0) << command;
    return dir_.Read("chromium.out").value_or("");
  }

  std::optional<std::string> chromium_;
  TempDir dir_;
  int runs_ = 0;
};

std::string Picture() {
  std::string art = "\x1B[2J";
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg)
      art += "\x1B[0;" + std::string(fg >= 8 ? "1;" : "") + "3" + std::to_string(fg % 8) + ";4" + std::to_string(bg) +
             "m\xDB\xB1" + static_cast<char>('A' + fg);
    art += "\r\n";
  }
  art += "\x1B[0;5;33;44mblinking\x1B[0m \xC4\xC5\xCD\xBA\r\n";
  for (int code = 1; code < 256; ++code)
    if (code != 7 && code != 8 && code != 9 && code != 10 && code != 13 && code != 26 && code != 27) art += char(code);
  return art + "\x1B[22;5H\x1B[1;32mthe end\x1B[0m";
}

TEST_F(RenderPage, TheBrowserShowsThePicture) {
  dir_.Write("art.ans", Picture());
  for (const char* flags : {"", "--9px", "--scale 2"}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.html") + " " + flags).status, 0);
    ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.png") + " --canvas screen " + flags).status, 0);
    const auto png = DecodePngRgb(dir_.Read("art.png").value_or(""));
    ASSERT_TRUE(png);
    const std::string page = dir_.Read("art.html").value_or("");
    // Nothing is fetched: no address and no outside file in the page.
    EXPECT_EQ(page.find("://"), std::string::npos);
    EXPECT_EQ(page.find(" src="), std::string::npos);
    Chromium("--screenshot=" + dir_.File("shot.png") + " --window-size=" + std::to_string(png->width) + "," +
                 std::to_string(png->height),
             dir_.File("art.html") + "#end");
    const auto shot = DecodePngRgb(dir_.Read("shot.png").value_or(""));
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_EQ(shot->width, png->width);
    ASSERT_EQ(shot->height, png->height);
    size_t differences = 0;
    for (size_t i = 0; i < png->pixels.size(); ++i) differences += shot->pixels[i] != png->pixels[i];
    EXPECT_EQ(differences, 0u);
  }
}

// Scrolls and clears, which the page keeps as one step each, end on the
// screen the PNG shows: lines scrolled through, a clear in blue, the
// picture, and two scrolls of it.
TEST_F(RenderPage, ScrollsAndClearsEndOnTheScreen) {
  std::string art;
  for (int line = 0; line < 40; ++line) art += "\x1B[1;3" + std::to_string(line % 8) + "mline " + std::to_string(line) + "\r\n";
  art += "\x1B[44m\x1B[2J" + Picture().substr(4) + "\x1B[25;1H\r\n\r\n";
  dir_.Write("art.ans", art);
  ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.html")).status, 0);
  ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.png") + " --canvas screen").status, 0);
  const auto png = DecodePngRgb(dir_.Read("art.png").value_or(""));
  ASSERT_TRUE(png);
  Chromium("--screenshot=" + dir_.File("shot.png") + " --window-size=" + std::to_string(png->width) + "," +
               std::to_string(png->height),
           dir_.File("art.html") + "#end");
  const auto shot = DecodePngRgb(dir_.Read("shot.png").value_or(""));
  ASSERT_TRUE(shot) << "no screenshot";
  ASSERT_EQ(shot->width, png->width);
  ASSERT_EQ(shot->height, png->height);
  size_t differences = 0;
  for (size_t i = 0; i < png->pixels.size(); ++i) differences += shot->pixels[i] != png->pixels[i];
  EXPECT_EQ(differences, 0u);
}

TEST_F(RenderPage, ThePagesTonesAreTheReplaysSpeakerLog) {
  // Two tunes with text before, between and after; the second starts from
  // the tempo the first left.
  const std::string art = "\x1B[2JFirst tune\x1B[MFT150L8CEG>C\x0E then a second\x1B[MBMLO2L4A.P8B-N37\x0E end";
  dir_.Write("art.ans", art);
  for (int baud : {2400, 14400, 0}) {
    SCOPED_TRACE(baud);
    ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.html") + " --baud " + std::to_string(baud)).status,
              0);
    const std::string dom = Chromium("--dump-dom", dir_.File("art.html") + "#speaker-log");
    const std::string open = "<pre id=\"speaker-log\">";
    const size_t start = dom.find(open);
    ASSERT_NE(start, std::string::npos) << dom.substr(0, 400);
    const size_t end = dom.find("</pre>", start);
    const std::string log = dom.substr(start + open.size(), end - start - open.size());
    // What `ansireel play` logs on its virtual clock for the same file.
    ASSERT_EQ(Shell(std::string(ANSIREEL_BINARY) + " play " + dir_.File("art.ans") + " --baud " + std::to_string(baud) +
                    " --dump-at 0 " + dir_.File("page.dump") + " --speaker-log " + dir_.File("speaker.log"))
                  .status,
              0);
    const std::string expected = dir_.Read("speaker.log").value_or("");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(log, expected);
  }
}

TEST_F(RenderPage, TheTitleIsTheSaucesTitle) {
  SauceFields sauce;
  sauce.title = "Page <Title>";
  sauce.author = "Me & You";
  dir_.Write("art.ans", std::string("hello\x1A") + SauceBlock(sauce));
  ASSERT_EQ(Render(dir_.File("art.ans") + " -o " + dir_.File("art.html")).status, 0);
  const std::string dom = Chromium("--dump-dom", dir_.File("art.html"));
  EXPECT_NE(dom.find("<title>Page &lt;Title&gt; by Me &amp; You</title>"), std::string::npos) << dom.substr(0, 300);
  EXPECT_NE(dom.find("<h1 id=\"heading\">Page &lt;Title&gt; by Me &amp; You</h1>"), std::string::npos);
}

// Before Play, the final picture stands on the page (no blink, so either
// phase is the picture); without a SAUCE title the file's name is the title.
TEST_F(RenderPage, ThePosterIsTheFinalPictureAndTheNameTheTitle) {
  dir_.Write("poster art.ans", "\x1B[2J\x1B[1;33;44mPOSTER\x1B[12;30H\x1B[0;35m\xDB\xB1 the end");
  const std::string art = "'" + dir_.File("poster art.ans") + "'";
  ASSERT_EQ(Shell(std::string(ANSIREEL_BINARY) + " render " + art + " -o " + dir_.File("poster.html")).status, 0);
  ASSERT_EQ(
      Shell(std::string(ANSIREEL_BINARY) + " render " + art + " -o " + dir_.File("poster.png") + " --canvas screen")
          .status,
      0);
  const auto png = DecodePngRgb(dir_.Read("poster.png").value_or(""));
  ASSERT_TRUE(png);
  Chromium("--screenshot=" + dir_.File("shot.png") + " --window-size=" + std::to_string(png->width) + "," +
               std::to_string(png->height),
           dir_.File("poster.html"));
  const auto shot = DecodePngRgb(dir_.Read("shot.png").value_or(""));
  ASSERT_TRUE(shot) << "no screenshot";
  ASSERT_EQ(shot->pixels.size(), png->pixels.size());
  size_t differences = 0;
  for (size_t i = 0; i < png->pixels.size(); ++i) differences += shot->pixels[i] != png->pixels[i];
  EXPECT_EQ(differences, 0u);
  const std::string dom = Chromium("--dump-dom", dir_.File("poster.html"));
  EXPECT_NE(dom.find("<title>poster art.ans</title>"), std::string::npos) << dom.substr(0, 300);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// The page's script as it is built in: valid JavaScript.
TEST(RenderPageScript, NodeTakesIt) {
  const auto node = FindProgram("node");
  if (!node) GTEST_SKIP() << "node is not installed (make deps installs it)";
  EXPECT_EQ(Shell(*node + " --check '" + std::string(ANSIREEL_PAGE_PLAYER_JS) + "'").status, 0);
}

// The page grows no faster than its input: scrolls and clear-screens are
// one step each, and the data is deflated (once 64 KB of clears made an
// 87 MB page). At most 3 times the input past the fixed part.
TEST(RenderPageScript, APageIsNoLargerThanItsInput) {
  TempDir dir;
  dir.Write("empty.ans", "");
  ASSERT_EQ(Render(dir.File("empty.ans") + " -o " + dir.File("empty.html")).status, 0);
  const size_t fixed = dir.Read("empty.html").value_or("").size();
  std::string clears, scrolls, art;
  while (clears.size() < 64 * 1024) clears += "\x1B[44m\x1B[2JX\x1B[0m\x1B[2J";
  while (scrolls.size() < 128 * 1024) scrolls += "\x1B[1;3" + std::to_string(scrolls.size() % 7) + "mscrolling\r\n";
  uint32_t state = 3;
  while (art.size() < 128 * 1024) {
    state = state * 1103515245u + 12345u;
    art += "\x1B[" + std::to_string(1 + (state >> 16) % 25) + ";" + std::to_string(1 + (state >> 8) % 80) + "H\x1B[3" +
           std::to_string(state % 8) + "m" + static_cast<char>(0xB0 + (state >> 20) % 4);
  }
  for (const auto& [name, bytes] : {std::pair{"clears", clears}, {"scrolls", scrolls}, {"art", art}}) {
    SCOPED_TRACE(name);
    dir.Write(std::string(name) + ".ans", bytes);
    ASSERT_EQ(Render(dir.File(std::string(name) + ".ans") + " -o " + dir.File(std::string(name) + ".html")).status, 0);
    EXPECT_LE(dir.Read(std::string(name) + ".html").value_or("").size(), fixed + 3 * bytes.size());
  }
}

}  // namespace
}  // namespace ansireel::testing

// End to end in a real terminal: the editor in tmux, keys typed with
// send-keys, the screen read back with capture-pane, and the files compared
// with what the headless runner writes for the same keys. Skipped where
// tmux cannot start; every wait is bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Tmux {
 public:
  Tmux() : socket_("ansireel-test-" + std::to_string(::getpid())) {}
  ~Tmux() { Run("kill-server"); }

  // Runs one tmux command; its standard output, or nullopt when it failed.
  std::optional<std::string> Run(const std::string& arguments) {
    const std::string command = "tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null";
    Ran ran = Shell(command);
    if (ran.status != 0) return std::nullopt;
    return std::move(ran.out);
  }
  void Keys(const std::string& keys) { Run("send-keys -t ansireel " + keys); }
  std::vector<std::string> Screen() {
    std::vector<std::string> rows;
    const std::string text = Run("capture-pane -p -t ansireel").value_or("");
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      rows.push_back(text.substr(start, end - start));
    }
    return rows;
  }
  // Polls the screen until row `row` (1-based; 0: any row) holds `text`,
  // for at most 10 s.
  bool WaitForRow(int row, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      const auto rows = Screen();
      for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        if ((row == 0 || r == row) && rows[r - 1].find(text) != std::string::npos) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(TerminalTmux, TypedSessionMatchesTheHeadlessRun) {
  TempDir dir;
  Tmux tmux;
  const std::string command =
      "sh -c " + ShellQuote("LC_ALL=C.UTF-8 " + std::string(ANSIREEL_BINARY) + " --no-sound; echo $? > status");
  if (!tmux.Run("new-session -d -s ansireel -x 80 -y 25 -c " + ShellQuote(dir.path()) + " " + ShellQuote(command))) {
    GTEST_SKIP() << "tmux cannot start here";
  }
  ASSERT_TRUE(tmux.WaitForRow(1, "ENTER NAME"));
  tmux.Keys("PIC Enter");
  ASSERT_TRUE(tmux.WaitForRow(24, "DRAW IS OFF"));
  tmux.Keys("Hello F8 x Down Down ab Tab c");
  ASSERT_TRUE(tmux.WaitForRow(24, "BOLD"));
  ASSERT_TRUE(tmux.WaitForRow(3, "      abc"));
  const auto screen = tmux.Screen();
  ASSERT_GE(screen.size(), 25u);
  // capture-pane leaves out blanks at the end of a row.
  EXPECT_EQ(screen[0], "Hellox");
  EXPECT_EQ(screen[1], "");
  EXPECT_EQ(screen[2], "      abc");
  EXPECT_NE(screen[23].find("FC = "), std::string::npos) << screen[23];
  EXPECT_NE(screen[23].find("10  3"), std::string::npos) << "cursor column and row: " << screen[23];

  // Scroll Lock through the Ctrl-A prefix: draw mode on, and off again.
  tmux.Keys("C-a s");
  EXPECT_TRUE(tmux.WaitForRow(24, "DRAW IS ON"));
  tmux.Keys("C-a s");
  EXPECT_TRUE(tmux.WaitForRow(24, "DRAW IS OFF"));

  // Esc must stand alone: the next key comes well after its wait.
  tmux.Keys("Escape");
  Sleep(300);
  tmux.Keys("Y");
  ASSERT_TRUE(tmux.WaitForRow(0, "rename"));
  tmux.Keys("N");
  std::optional<std::string> status;
  // The shell creates the file before it writes the status into it.
  for (int i = 0; i < 200; ++i, Sleep(50)) {
    status = dir.Read("status");
    if (status && !status->empty() && status->back() == '\n') break;
  }
  ASSERT_TRUE(status) << "the editor did not end";
  EXPECT_EQ(*status, "0\n");

  Session headless;
  const SessionRun expected = headless.Run(
      "\"Hello\" F8 \"x\" Down Down \"ab\" Tab \"c\" scrolllock on wait 500 scrolllock off wait 500 Esc \"Y\" \"N\"",
      "PIC");
  EXPECT_EQ(dir.Read("PIC.ANS"), expected.art);
  EXPECT_EQ(dir.Read("PIC.TXT"), expected.text);
}

}  // namespace
}  // namespace ansireel::testing

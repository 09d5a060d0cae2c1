// A program run on a pseudo-terminal of its own, for tests and benchmarks
// of the terminal front end: what it writes, keys sent to it, its terminal
// modes, its exit. Every wait is bounded.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ansireel::testing {

class PtyProcess {
 public:
  struct Options {
    std::vector<std::string> argv;
    std::string directory;
    int columns = 80;
    int rows = 25;
    std::vector<std::string> environment;  // NAME=VALUE added to the parent's and LC_ALL=C.UTF-8
    // Answer the primary device attributes query as a VT220 would, so that
    // start-up does not wait for it; and the kitty query, if set.
    bool answer_attributes = true;
    bool answer_kitty = false;
    // Answer the Alt modes' query: meta sends escape set (as an xterm with
    // metaSendsEscape in its resources), alt sends escape not.
    bool meta_sends_escape = false;
  };

  explicit PtyProcess(const Options& options);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  void Send(std::string_view bytes);
  // Reads output until `done(output)` holds or `timeout_ms` passes.
  bool ReadUntil(const std::function<bool(const std::string&)>& done, int timeout_ms);
  bool ReadUntilContains(std::string_view text, int timeout_ms) {
    return ReadUntil([&](const std::string& out) { return out.find(text) != std::string::npos; }, timeout_ms);
  }
  // Reads until nothing has come for `quiet_ms` (at most `timeout_ms`).
  void ReadUntilQuiet(int quiet_ms, int timeout_ms);
  const std::string& output() const { return output_; }
  void ClearOutput() { output_.clear(); }

  void Resize(int columns, int rows);
  // Closes the terminal's master side, as closing a terminal window does.
  void CloseTerminal();
  // The terminal modes the program left (or has) on its terminal.
  termios Modes() const;
  const termios& initial_modes() const { return initial_; }
  // Exit status (128 + signal when killed by one), or -1 if it has not
  // ended within `timeout_ms`.
  int Wait(int timeout_ms);

 private:
  void ReadAvailable(int timeout_ms);
  void Answer();

  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  termios initial_{};
  std::string output_;
  size_t answered_up_to_ = 0;
  Options options_;
};

// The terminal modes are back as they were before the program started.
bool ModesRestored(const PtyProcess& p);
// The last take of the alternate screen is followed by its release, after
// the cursor is shown again.
bool ScreenGivenBack(const std::string& out);

}  // namespace ansireel::testing

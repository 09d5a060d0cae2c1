// Started with no terminal at all (a new session, no controlling terminal):
// the editor and the player each end with status 2 and a line that names
// their own way to run headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/session.h"

extern char** environ;

namespace ansireel::testing {
namespace {

struct Ended {
  int status = -1;
  std::string error_output;
};

// Runs the program in a session of its own, so /dev/tty cannot be opened;
// standard input is /dev/null.
Ended RunWithoutTerminal(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {ANSIREEL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, raw[0], &actions, &attributes, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[1]);
  Ended ended;
  char buffer[512];
  ssize_t n = 0;
  while (spawned == 0 && (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) ended.error_output.append(buffer, n);
  ::close(pipe_fds[0]);
  int wait_status = 0;
  if (spawned == 0 && ::waitpid(pid, &wait_status, 0) == pid && WIFEXITED(wait_status)) {
    ended.status = WEXITSTATUS(wait_status);
  }
  return ended;
}

TEST(NoTerminal, EachCommandNamesItsOwnHeadlessForm) {
  TempDir dir;
  dir.Write("a.ans", "A");
  struct Case {
    std::vector<std::string> args;
    std::string hint;
    std::string not_said;
  };
  const Case cases[] = {
      {{"--no-sound", "--dir", dir.path()}, "use --script FILE to run headless", "--dump-at"},
      {{"play", dir.File("a.ans"), "--no-sound"}, "use --dump-at MS OUT to play headless", "--script"},
  };
  for (const Case& c : cases) {
    const Ended ended = RunWithoutTerminal(c.args);
    EXPECT_EQ(ended.status, 2) << c.hint;
    EXPECT_NE(ended.error_output.find("no terminal to draw in"), std::string::npos) << ended.error_output;
    EXPECT_NE(ended.error_output.find(c.hint), std::string::npos) << ended.error_output;
    EXPECT_EQ(ended.error_output.find(c.not_said), std::string::npos) << ended.error_output;
  }
}

}  // namespace
}  // namespace ansireel::testing

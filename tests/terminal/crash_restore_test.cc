// Crash restore in a child process that dies: the terminal's restoring bytes
// are written even when the crash is a stack overflow, whose handler can
// only run on a stack of its own.
#include "terminal/crash_restore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace ansireel {
namespace {

// Grows the stack until it overflows; `stop` is never set, but the compiler
// cannot know that.
int Deep(const volatile int* stop, int depth) {
  volatile char frame[512];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  if (*stop) return depth;
  return Deep(stop, depth + 1) + frame[0];
}

struct Death {
  int signal = 0;  // 0 when the child did not die of a signal
  std::string written;
};

template <typename Crash>
Death DieArmed(Crash crash) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    const rlimit small_stack{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_STACK, &small_stack);
    ArmCrashRestore(pipe_fds[1], termios{}, "\x1B[?1049lRESTORED");
    crash();
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  Death death;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) death.written.append(buffer, n);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) death.signal = WTERMSIG(status);
  return death;
}

TEST(CrashRestore, AFatalSignalWritesTheRestoringBytesAndKeepsItsDefaultAction) {
  const Death death = DieArmed([] { ::raise(SIGABRT); });
  EXPECT_EQ(death.signal, SIGABRT);
  EXPECT_EQ(death.written, "\x1B[?1049lRESTORED");
}

TEST(CrashRestore, AStackOverflowStillGivesTheTerminalBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reports the overflow itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reports the overflow itself";
#endif
#endif
  const Death death = DieArmed([] {
    const volatile int stop = 0;
    Deep(&stop, 0);
  });
  EXPECT_EQ(death.signal, SIGSEGV);
  EXPECT_EQ(death.written, "\x1B[?1049lRESTORED");
}

}  // namespace
}  // namespace ansireel

#include "terminal/crash_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace ansireel {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The handler's own stack: a stack overflow leaves none on the thread's, and
// the handler needs little. Far above MINSIGSTKSZ, even for the large signal
// frames of wide vector registers.
constexpr size_t kHandlerStackBytes = 64 * 1024;

struct CrashRecord {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios original{};
  char bytes[128] = {};
  size_t length = 0;
  struct sigaction previous[std::size(kFatalSignals)] = {};
  stack_t previous_stack{};
  alignas(16) char handler_stack[kHandlerStackBytes] = {};
};

CrashRecord g_crash;  // see the header: reachable from the signal handler only this way

void OnFatalSignal(int signal_number) {
  if (g_crash.armed) {
    g_crash.armed = 0;
    size_t done = 0;
    while (done < g_crash.length) {
      const ssize_t n = ::write(g_crash.fd, g_crash.bytes + done, g_crash.length - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::tcsetattr(g_crash.fd, TCSANOW, &g_crash.original);
  }
  // SA_RESETHAND has put the default action back.
  ::raise(signal_number);
}

}  // namespace

void ArmCrashRestore(int fd, const termios& original, std::string_view restore_bytes) {
  g_crash.armed = 0;
  g_crash.fd = fd;
  g_crash.original = original;
  g_crash.length = std::min(restore_bytes.size(), sizeof g_crash.bytes);
  std::memcpy(g_crash.bytes, restore_bytes.data(), g_crash.length);
  // The alternate stack is the arming thread's, the one that runs the
  // terminal and the editor.
  stack_t stack{};
  stack.ss_sp = g_crash.handler_stack;
  stack.ss_size = sizeof g_crash.handler_stack;
  const bool own_stack = ::sigaltstack(&stack, &g_crash.previous_stack) == 0;
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | (own_stack ? SA_ONSTACK : 0);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) ::sigaction(kFatalSignals[i], &action, &g_crash.previous[i]);
  g_crash.armed = 1;
}

void DisarmCrashRestore() {
  if (!g_crash.armed) return;
  g_crash.armed = 0;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) ::sigaction(kFatalSignals[i], &g_crash.previous[i], nullptr);
  ::sigaltstack(&g_crash.previous_stack, nullptr);
}

}  // namespace ansireel

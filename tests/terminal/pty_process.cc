/*
 * Forks a child onto a new pseudo-terminal and drives it through the non-blocking master side.
 * Sending, waiting for text and waiting for exit all pump the terminal through ReadAvailable,
 * which appends to output_ and then lets Answer reply to the queries found there. Output and
 * replies therefore move only while a caller is inside one of these methods.
 */
#include "terminal/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>

namespace ansireel::testing {

namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PtyProcess::PtyProcess(const Options& options) : options_(options) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(options.columns);
  ws.ws_row = static_cast<unsigned short>(options.rows);
  std::vector<char*> argv;
  // The pointers borrow the strings of `options`, which outlive the exec. `options.argv` must name
  // at least the program, since argv[0] is what is run.
  for (const std::string& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
  // The modes the program is given, read before it runs: a program that
  // takes the terminal at once must not be seen to have started in raw mode.
  ::tcgetattr(slave, &initial_);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(master_);
    // Starts a new session with the slave as controlling terminal and standard streams, so closing
    // the master hangs the program up. Exit codes 125, 126 and 127 tell a failed terminal,
    // directory or exec apart.
    if (::login_tty(slave) != 0) ::_exit(125);
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
    // A UTF-8 terminal, as the emulators reading it are, unless the options
    // say otherwise.
    ::putenv(const_cast<char*>("LC_ALL=C.UTF-8"));
    // These come after LC_ALL, so an entry such as LC_ALL=C replaces the default.
    for (const std::string& e : options.environment) ::putenv(const_cast<char*>(e.c_str()));
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(slave);
  if (pid < 0) return;
  pid_ = pid;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProcess::~PtyProcess() {
  // A status already collected means the child is reaped and its pid may belong to another
  // process, so it must not be signalled.
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

void PtyProcess::Send(std::string_view bytes) {
  size_t done = 0;
  const long long end = NowMs() + 2000;
  while (done < bytes.size() && NowMs() < end) {
    const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else {
      // The terminal's input may be full because the program is itself blocked writing; reading
      // frees it to take more keys.
      ReadAvailable(5);  // let the program drain its output
    }
  }
}

void PtyProcess::Answer() {
  for (;;) {
    const size_t at = output_.find("\x1B[c", answered_up_to_);
    if (at == std::string::npos) break;
    const size_t kitty = output_.find("\x1B[?u", answered_up_to_);
    answered_up_to_ = at + 3;
    std::string reply;
    // The kitty reply goes ahead of the attributes reply, in the order the queries were written.
    if (options_.answer_kitty && kitty != std::string::npos && kitty < at) reply += "\x1B[?0u";
    if (options_.meta_sends_escape && output_.rfind("\x1B[?1036$p", at) != std::string::npos) {
      reply += "\x1B[?1036;1$y\x1B[?1039;2$y";
    }
    if (options_.answer_attributes) reply += "\x1B[?62;22c";
    if (!reply.empty()) ::write(master_, reply.data(), reply.size());
  }
  // Skips scanned output but keeps its last three bytes, so an attributes query split between
  // reads is still found. With 10 bytes and no query the next search starts at 7.
  if (output_.size() > 3 && answered_up_to_ + 3 < output_.size()) answered_up_to_ = output_.size() - 3;
}

void PtyProcess::ReadAvailable(int timeout_ms) {
  if (master_ < 0) return;
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // The master is non-blocking, so a drained terminal ends the loop with an error instead of
    // hanging it.
    if (n <= 0) break;
    output_.append(buffer, static_cast<size_t>(n));
  }
  Answer();
}

bool PtyProcess::ReadUntil(const std::function<bool(const std::string&)>& done, int timeout_ms) {
  const long long end = NowMs() + timeout_ms;
  for (;;) {
    if (done(output_)) return true;
    const long long left = end - NowMs();
    if (left <= 0) return false;
    // Short slices let the deadline be checked again even when the program writes nothing.
    ReadAvailable(static_cast<int>(std::min<long long>(left, 20)));
  }
}

void PtyProcess::ReadUntilQuiet(int quiet_ms, int timeout_ms) {
  const long long end = NowMs() + timeout_ms;
  long long last = NowMs();
  size_t size = output_.size();
  while (NowMs() < end && NowMs() - last < quiet_ms) {
    ReadAvailable(5);
    if (output_.size() != size) {
      size = output_.size();
      last = NowMs();
    }
  }
}

void PtyProcess::Resize(int columns, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyProcess::CloseTerminal() {
  if (master_ >= 0) ::close(master_);
  // With -1, later reads return at once and the destructor does not close the descriptor twice.
  master_ = -1;
}

termios PtyProcess::Modes() const {
  termios t{};
  ::tcgetattr(master_, &t);
  return t;
}

int PtyProcess::Wait(int timeout_ms) {
  if (status_ >= 0) return status_;
  const long long end = NowMs() + timeout_ms;
  for (;;) {
    int raw = 0;
    const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      // An exit with 1 gives 1; death by SIGTERM (15) gives 128 + 15 = 143.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      // Collects what the program wrote just before it ended, so output() includes its last
      // messages.
      ReadAvailable(0);
      return status_;
    }
    if (NowMs() >= end) return -1;
    ReadAvailable(10);
  }
}

bool ModesRestored(const PtyProcess& p) {
  const termios now = p.Modes();
  const termios& was = p.initial_modes();
  return now.c_iflag == was.c_iflag && now.c_oflag == was.c_oflag && now.c_lflag == was.c_lflag &&
         now.c_cflag == was.c_cflag && now.c_cc[VSUSP] == was.c_cc[VSUSP] && now.c_cc[VMIN] == was.c_cc[VMIN];
}

bool ScreenGivenBack(const std::string& out) {
  const size_t taken = out.rfind("\x1B[?1049h");
  const size_t left = out.rfind("\x1B[?1049l");
  const size_t shown = out.rfind("\x1B[?25h");
  // A missing cursor-show gives npos, the largest size_t, so `shown < left` fails. Offsets 10, 50
  // and 60 for taken, shown and left pass.
  return taken != std::string::npos && left != std::string::npos && left > taken && shown < left && shown > taken;
}

}  // namespace ansireel::testing

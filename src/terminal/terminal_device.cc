/*
 * Takes the terminal over for full-screen drawing and gives it back afterwards. Open gets the
 * terminal and has signals arrive as reads from a descriptor; Take and GiveBack switch modes and
 * screen, also around a suspension. Wait polls both descriptors and leaves input to ReadInput and
 * signals to OnSignal. RestoreBytes builds the undo sequence from the current state, so methods
 * that change that state while the terminal is taken arm the crash restore again. Once the
 * terminal is lost, closed_ stops writing and the hang-up status keeps Wait from blocking.
 */
#include "terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/program_end.h"
#include "terminal/crash_restore.h"

namespace ansireel {

namespace {

constexpr int kHandledSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
// A terminal that takes no output for this long is left behind.
constexpr int kWriteStallMs = 2000;

sigset_t HandledSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kHandledSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::Open(std::string* error) {
  std::unique_ptr<TerminalDevice> device(new TerminalDevice);
  // /dev/tty is the controlling terminal even when standard input or output is redirected.
  // O_NONBLOCK lets ReadInput read until nothing is left and lets Write notice a stall.
  device->fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (device->fd_ < 0 || ::tcgetattr(device->fd_, &device->original_) != 0) {
    *error = std::string("no terminal to draw in (") + std::strerror(errno) + ")";
    return nullptr;
  }
  // Blocked before the signalfd is used: it yields only signals left pending, and an unblocked
  // SIGTERM would by default end the program at once.
  const sigset_t set = HandledSet();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
  device->signal_fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (device->signal_fd_ < 0) {
    *error = std::string("cannot watch signals: ") + std::strerror(errno);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    return nullptr;
  }
  return device;
}

TerminalDevice::~TerminalDevice() {
  GiveBack();
  if (signal_fd_ >= 0) {
    // Signals that came after the hang-up was taken are answered already.
    signalfd_siginfo info;
    while (::read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    }
    ::close(signal_fd_);
    // Unblocking delivers whatever is still pending, so the reads above have to come first.
    const sigset_t set = HandledSet();
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  }
  if (fd_ >= 0) ::close(fd_);
}

std::string TerminalDevice::RestoreBytes() const {
  std::string bytes;
  if (kitty_flags_ != 0) bytes += "\x1B[<u";
  // The two Alt modes are switched off unless set_alt_modes_found said they were on before.
  if (!meta_found_set_) bytes += "\x1B[?1036l";
  if (!alt_found_set_) bytes += "\x1B[?1039l";
  if (title_pushed_) bytes += "\x1B[23;0t";  // XTWINOPS: the saved title back
  if (size_before_.rows > 0) {
    bytes += "\x1B[8;" + std::to_string(size_before_.rows) + ";" + std::to_string(size_before_.columns) + "t";
  }
  // Synchronized output ends first, so that the terminal shows what follows; then colours, cursor
  // shape and cursor visibility are reset, focus reports stop, and the main screen comes back
  // last.
  bytes += "\x1B[?2026l\x1B[0m\x1B[0 q\x1B[?25h\x1B[?1004l\x1B[?1049l";
  return bytes;
}

void TerminalDevice::SetRawMode() {
  termios raw = original_;
  // Without ICRNL, Enter stays code 13, apart from Ctrl-J's 10; without IXON, Ctrl-S and Ctrl-Q
  // arrive as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG is not touched here, as the interrupt character depends on it.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
  // Ctrl-C stays the interrupt (a hang-up that saves the files); Ctrl-Z and
  // Ctrl-\ are keys like any other.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(fd_, TCSAFLUSH, &raw);
}

void TerminalDevice::Take() {
  if (taken_ || closed_) return;
  SetRawMode();
  std::string bytes = "\x1B[?1049h";
  // DECRQM before DECSET: the replies tell what to give back.
  if (!alt_modes_asked_) bytes += "\x1B[?1036$p\x1B[?1039$p";
  // Asked on the first take only: by a later one, the modes are as GiveBack left them, not as the
  // user had them.
  alt_modes_asked_ = true;
  bytes += "\x1B[?1036h\x1B[?1039h";
  if (kitty_flags_ != 0) bytes += "\x1B[>" + std::to_string(kitty_flags_) + "u\x1B[?1004h";
  taken_ = true;
  Write(bytes);
  ArmCrashRestore(fd_, original_, RestoreBytes());
  // A standard error redirected to a file keeps its messages. A copy already saved is not
  // replaced, or /dev/null would be saved in its place.
  if (saved_stderr_ < 0 && ::isatty(STDERR_FILENO)) {
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd >= 0) {
      // The copy gets number 3 or above, clear of the standard descriptors.
      saved_stderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
      ::dup2(null_fd, STDERR_FILENO);
      ::close(null_fd);
    }
  }
}

void TerminalDevice::GiveBack() {
  if (!taken_) return;
  DisarmCrashRestore();
  Write(RestoreBytes());
  // What the terminal still sends (keys typed at the end, a key's release
  // in the kitty protocol, late replies) is read here rather than by the
  // shell after us: until it has been quiet for a moment.
  ::tcdrain(fd_);
  // The count of slices bounds the wait when the terminal never falls quiet.
  for (int i = 0; i < kDrainSlices; ++i) {
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, kDrainQuietMs) <= 0 || !(pfd.revents & POLLIN)) break;
    char discard[256];
    if (::read(fd_, discard, sizeof discard) <= 0) break;
  }
  taken_ = false;
  // RestoreBytes has put the title back, so the first SetTitle after another Take must save it
  // again.
  title_pushed_ = false;
  ::tcsetattr(fd_, TCSAFLUSH, &original_);
  if (saved_stderr_ >= 0) {
    ::dup2(saved_stderr_, STDERR_FILENO);
    ::close(saved_stderr_);
    saved_stderr_ = -1;
  }
}

void TerminalDevice::AskForPageSize() {
  const TerminalSize size = Size();
  if (!taken_ || size_before_.rows > 0 || (size.columns >= kColumns && size.rows >= kRows)) return;
  if (size.columns <= 0 || size.rows <= 0) return;
  // Marks the request as made, so it is not repeated, and gives RestoreBytes the size to return
  // to. A side that is already long enough keeps its length in the request.
  size_before_ = size;
  Write("\x1B[8;" + std::to_string(std::max(size.rows, kRows)) + ";" +
        std::to_string(std::max(size.columns, kColumns)) + "t");
  ArmCrashRestore(fd_, original_, RestoreBytes());
}

void TerminalDevice::set_kitty_flags(int flags) {
  if (flags == kitty_flags_) return;
  // While the terminal is not taken only the number is kept, and Take sends it.
  if (taken_) {
    Write(flags != 0 ? "\x1B[>" + std::to_string(flags) + "u\x1B[?1004h" : std::string("\x1B[<u\x1B[?1004l"));
  }
  kitty_flags_ = flags;
  if (taken_) ArmCrashRestore(fd_, original_, RestoreBytes());
}

void TerminalDevice::set_alt_modes_found(bool meta_sends_escape, bool alt_sends_escape) {
  meta_found_set_ = meta_sends_escape;
  alt_found_set_ = alt_sends_escape;
  if (taken_) ArmCrashRestore(fd_, original_, RestoreBytes());
}

std::string TerminalDevice::TitleText(std::string_view utf8) {
  std::string text;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    const bool c1 = byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80;
    if (c1) ++i;
    text += byte < 0x20 || byte == 0x7F || c1 ? '?' : utf8[i];
  }
  return text;
}

void TerminalDevice::SetTitle(std::string_view utf8) {
  if (!taken_) return;
  std::string bytes;
  if (!title_pushed_) {
    bytes += "\x1B[22;0t";  // XTWINOPS: save the title
    title_pushed_ = true;
    ArmCrashRestore(fd_, original_, RestoreBytes());
  }
  bytes += "\x1B]2;" + TitleText(utf8) + "\x07";
  Write(bytes);
}

TerminalSize TerminalDevice::Size() const {
  winsize ws{};
  if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return TerminalSize{};
  return TerminalSize{ws.ws_col, ws.ws_row};
}

// True only when all the bytes went out. A full terminal is waited for in steps of 50 ms, 40 in a
// row at most, and any progress starts the count again. Running out of patience gives false but
// leaves the terminal open for later writes; an error other than EAGAIN or EINTR closes it for
// good.
bool TerminalDevice::Write(std::string_view bytes) {
  size_t done = 0;
  int stalled_ms = 0;
  while (!closed_ && done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      stalled_ms = 0;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && stalled_ms < kWriteStallMs) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 50);
      stalled_ms += 50;
      continue;
    }
    if (n < 0 && errno != EAGAIN) {
      closed_ = true;
      if (hang_up_status_ == 0) hang_up_status_ = kStatusHangUp;
    }
    return false;
  }
  return done == bytes.size();
}

TerminalDevice::Events TerminalDevice::Wait(int timeout_ms, std::string& input) {
  Events events;
  // poll skips a negative descriptor; a terminal that hung up would otherwise report itself at
  // every call.
  pollfd fds[2] = {{closed_ ? -1 : fd_, POLLIN, 0}, {signal_fd_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, hang_up_status_ != 0 ? 0 : timeout_ms);
  if (ready <= 0) return events;
  if (fds[1].revents & POLLIN) {
    signalfd_siginfo info;
    while (::read(signal_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
      OnSignal(static_cast<int>(info.ssi_signo), events);
    }
  }
  // A hang-up or error is read as well, since the failing read is what sets closed_.
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput(input);
  return events;
}

void TerminalDevice::ReadInput(std::string& input) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      input.append(buffer, static_cast<size_t>(n));
      // A short read means nothing more was waiting; a full buffer may have left some behind.
      if (static_cast<size_t>(n) < sizeof buffer) return;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // End of file or EIO: the terminal is gone.
    closed_ = true;
    if (hang_up_status_ == 0) hang_up_status_ = kStatusHangUp;
    return;
  }
}

void TerminalDevice::OnSignal(int signal_number, Events& events) {
  switch (signal_number) {
    case SIGWINCH: events.redraw = true; break;
    case SIGTSTP:
      if (!taken_) {
        ::raise(SIGSTOP);
        break;
      }
      // The terminal goes back before the stop, so the shell finds it in its usual state. SIGTSTP
      // was only read from the descriptor and stopped nothing, so SIGSTOP, which cannot be
      // blocked, does it.
      GiveBack();
      ::raise(SIGSTOP);
      // Going on: the SIGCONT that woke us is still to be read.
      Take();
      // Keeps the SIGCONT that follows from setting the modes a second time.
      resumed_by_us_ = true;
      events.redraw = true;
      break;
    case SIGCONT:
      if (resumed_by_us_) {
        resumed_by_us_ = false;
        break;
      }
      // Stopped from outside: the shell may have reset the modes.
      if (taken_) SetRawMode();
      events.redraw = true;
      break;
    // The first cause is kept. SIGTERM, 15, gives 143, the status shells report for it.
    default:
      // SIGHUP, SIGTERM, SIGINT: the hang-up.
      if (hang_up_status_ == 0) hang_up_status_ = 128 + signal_number;
      break;
  }
}

}  // namespace ansireel

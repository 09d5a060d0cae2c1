#include "app/signal_watch.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace ansireel {

namespace {

sigset_t WatchedSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGHUP);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

SignalWatch::SignalWatch() {
  const sigset_t set = WatchedSignals();
  if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  blocked_ = true;
  fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalWatch::~SignalWatch() {
  // Signals read here are answered by the run's status; the ones still
  // waiting are taken too, so that none kills the program after its files
  // are complete.
  Pending();
  if (fd_ >= 0) ::close(fd_);
  if (blocked_) {
    const sigset_t set = WatchedSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
}

int SignalWatch::Pending() {
  if (fd_ < 0) return status_;
  signalfd_siginfo info;
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (status_ == 0) status_ = 128 + static_cast<int>(info.ssi_signo);
  }
  return status_;
}

}  // namespace ansireel

// The signals that end a run as a hang-up (SIGHUP, SIGINT, SIGTERM), for a
// run with no terminal: they are held back while the watch lives and read
// when the run asks, so the run can complete its files and end with
// 128 + the signal's number, as a terminal run does.
#pragma once

namespace ansireel {

class SignalWatch {
 public:
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // 128 + the first signal that came, or 0.
  int Pending();

 private:
  int fd_ = -1;
  int status_ = 0;
  bool blocked_ = false;
};

}  // namespace ansireel

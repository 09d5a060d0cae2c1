// Figures of reading outside files in bounded memory: `sauce FILE` on a
// 2 GiB file (its last bytes only), `--open` on a 256 MiB picture and on
// /dev/zero (painted as it is read). Prints; asserts nothing.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "support/session.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measured {
  long peak_kib = 0;
  double wall_ms = 0;
  int status = -1;  // the exit status, or 128 + the signal that ended it
};

// The peak resident memory of the program a process runs now, in KiB; 0
// when it has gone. (The kernel's figure for a child at its end counts
// what the child held before exec: the benchmark's own memory.)
long HighWater(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// Runs the program, ended with SIGKILL after `kill_after_ms` when it is
// given; its peak resident memory, watched while it runs, and wall time.
Measured Run(const std::vector<std::string>& args, int kill_after_ms = 0) {
  Measured m;
  const auto start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  if (pid < 0) return m;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    // Until exec the child is a copy of this process: only the program's
    // own figures count.
    std::ifstream exe_name("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    std::getline(exe_name, first, '\0');
    if (first == args[0]) m.peak_kib = std::max(m.peak_kib, HighWater(pid));
    const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (kill_after_ms > 0 && elapsed >= kill_after_ms) ::kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  m.wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

// A file of `bytes` that holds nothing but holes, then `tail`.
void WriteSparse(const std::string& path, long long bytes, const std::string& tail) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (::ftruncate(fd, bytes) == 0 && !tail.empty()) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, tail.data(), tail.size(), bytes);
  }
  ::close(fd);
}

}  // namespace

void PrintFileFigures() {
  const ansireel::testing::TempDir temp;
  const std::string dir = temp.path();
  const std::string binary = ANSIREEL_BINARY;

  // A record at the end of 2 GiB.
  {
    temp.Write("small.ans", "picture");
    Run({binary, "sauce", dir + "/small.ans", "--title", "far"});
    const std::string small = temp.Read("small.ans").value_or("");
    WriteSparse(dir + "/big.ans", 2LL << 30, small.substr(small.size() - 129));
    const Measured m = Run({binary, "sauce", dir + "/big.ans"});
    std::printf("sauce FILE of 2 GiB:            %.1f ms, peak memory %ld KiB (status %d)\n", m.wall_ms, m.peak_kib,
                m.status);
  }

  temp.Write("open.script", "\"pic\" Return Esc \"Y\" \"N\"\n");
  {
    WriteSparse(dir + "/tall.ans", 256LL << 20, "");
    const Measured m = Run({binary, "--script", dir + "/open.script", "--dir", dir, "--open", dir + "/tall.ans"});
    std::printf("--open of a 256 MiB picture:    %.0f ms, peak memory %ld KiB (status %d)\n", m.wall_ms, m.peak_kib,
                m.status);
  }
  {
    constexpr int kReadMs = 2000;
    const Measured m =
        Run({binary, "--script", dir + "/open.script", "--dir", dir, "--open", "/dev/zero"}, kReadMs);
    std::printf("--open /dev/zero for %d ms:   peak memory %ld KiB (ended by SIGKILL: status %d)\n", kReadMs,
                m.peak_kib, m.status);
  }
}

// Figures of `ansireel render`, whole process as a user runs it: a PNG of
// a 5 KB picture against ansilove on the same file, and the GIF and web
// page of a 10,000-key recording. Prints; asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "bench_figures.h"
#include "support/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// About 5 KB of colour art: shaded blocks and text in changing colours,
// rows of 64 cells ending in CR LF.
std::string Picture5k() {
  std::string art = "\x1B[2J";
  uint32_t state = 11;
  while (art.size() < 5000) {
    for (int column = 0; column < 64; column += 4) {
      state = state * 1103515245u + 12345u;
      art += "\x1B[" + std::to_string((state >> 16) % 2) + ";3" + std::to_string((state >> 17) % 8) + ";4" +
             std::to_string((state >> 20) % 8) + "m";
      art += static_cast<char>(0xB0 + (state >> 23) % 3);
      art += static_cast<char>(0xDB);
      art += "Ab";
    }
    art += "\x1B[0m\r\n";
  }
  return art;
}

// Milliseconds a program takes from start to end, the mean of `runs`,
// started without a shell and with its output dropped; -1 when it fails.
double CommandMs(const std::vector<std::string>& command, int runs) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  double total_ms = 0;
  for (int i = 0; i < runs && total_ms >= 0; ++i) {
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      total_ms = -1;
      break;
    }
    total_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  posix_spawn_file_actions_destroy(&actions);
  return total_ms < 0 ? -1 : total_ms / runs;
}

}  // namespace

void PrintRenderFigures() {
  ansireel::testing::TempDir dir;
  const std::string binary = ANSIREEL_BINARY;
  dir.Write("picture.ans", Picture5k());
  constexpr int kRuns = 20;
  const double ours_ms = CommandMs({binary, "render", dir.File("picture.ans"), "-o", dir.File("ours.png")}, kRuns);
  std::printf("PNG of a %zu-byte picture:     %.1f ms (%zu bytes)\n", Picture5k().size(), ours_ms,
              dir.Read("ours.png").value_or("").size());
  const double theirs_ms = CommandMs({"ansilove", "-q", "-o", dir.File("theirs.png"), dir.File("picture.ans")}, kRuns);
  if (theirs_ms < 0) {
    std::printf("ansilove on the same file:      not installed\n");
  } else {
    std::printf("ansilove on the same file:      %.1f ms (%zu bytes): ours %.1f times as fast\n", theirs_ms,
                dir.Read("theirs.png").value_or("").size(), theirs_ms / ours_ms);
  }

  constexpr int kKeys = 10000;
  ansireel::HeadlessOptions options;
  options.script_text = DrawingScript(kKeys);
  options.directory = dir.path();
  ansireel::RunHeadless(options);
  const std::string recording = dir.File("bench.ANS");
  const size_t recording_bytes = dir.Read("bench.ANS").value_or("").size();
  const double gif_ms = CommandMs({binary, "render", recording, "-o", dir.File("bench.gif")}, 1);
  std::printf("GIF of a %d-key recording:   %.2f s, %.2f MB (%zu bytes of art)\n", kKeys, gif_ms / 1000.0,
              static_cast<double>(dir.Read("bench.gif").value_or("").size()) / 1e6, recording_bytes);
  const double html_ms = CommandMs({binary, "render", recording, "-o", dir.File("bench.html")}, 1);
  std::printf("web page of the same:           %.2f s, %.2f MB\n", html_ms / 1000.0,
              static_cast<double>(dir.Read("bench.html").value_or("").size()) / 1e6);
}

// Figures of `ansireel render -o OUT.mp4`, whole process as a user runs it:
// the time and size of the video of a 10,000-key recording at scale 2 (the
// video's default), beside the GIF of the same. Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/headless_session.h"
#include "bench_figures.h"
#include "support/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// The seconds a shell command takes, or -1 when it fails.
double CommandSeconds(const std::string& command) {
  const Clock::time_point start = Clock::now();
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

void PrintVideoFigures() {
  ansireel::testing::TempDir dir;
  constexpr int kKeys = 10000;
  ansireel::HeadlessOptions options;
  options.script_text = DrawingScript(kKeys);
  options.directory = dir.path();
  ansireel::RunHeadless(options);
  const std::string recording = dir.File("bench.ANS");
  const std::string render = std::string(ANSIREEL_BINARY) + " render " + recording + " -o ";
  const double gif_s = CommandSeconds(render + dir.File("bench.gif") + " --scale 2");
  const double gif_mb = static_cast<double>(dir.Read("bench.gif").value_or("").size()) / 1e6;
  std::printf("GIF of a %d-key recording at scale 2: %.2f s, %.2f MB\n", kKeys, gif_s, gif_mb);
  for (const char* kind : {"mp4", "webm"}) {
    const std::string out = std::string("bench.") + kind;
    const double video_s = CommandSeconds(render + dir.File(out));
    const double video_mb = static_cast<double>(dir.Read(out).value_or("").size()) / 1e6;
    std::printf("%-4s of the same at scale 2:        %.2f s (goal for MP4: under 3 s), %.2f MB, %.0f %% of the GIF "
                "(goal: under 20 %%)\n",
                kind, video_s, video_mb, gif_mb > 0 ? 100 * video_mb / gif_mb : 0.0);
  }
  // The clip a user makes to share it.
  const double clip_s = CommandSeconds(render + dir.File("clip.mp4") + " --duration 30");
  std::printf("mp4  of it lasting 30 s:             %.2f s, %.2f MB\n", clip_s,
              static_cast<double>(dir.Read("clip.mp4").value_or("").size()) / 1e6);
}

// Figures of `ansireel render -o OUT.mp4`, whole process as a user runs it:
// the time, size and peak memory of the video of a 10,000-key recording at
// scale 2 (the video's default), beside the GIF of the same, next to the
// goals. Prints; asserts nothing.
#include <cstdio>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "bench_figures.h"
#include "bench_support.h"
#include "support/session.h"

namespace {

// `ansireel render FILE -o OUT ARGS...`, its output thrown away; -1 s
// when it failed.
struct Run {
  double seconds = -1;
  long peak_kib = 0;
};
Run Render(const std::vector<std::string>& args) {
  std::vector<std::string> all = {ANSIREEL_BINARY, "render"};
  all.insert(all.end(), args.begin(), args.end());
  const ansireel::bench::ProgramRun run = ansireel::bench::RunToEnd(all);
  return run.ok ? Run{run.ms / 1000, run.peak_kib} : Run{};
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
  const auto megabytes = [&](const char* name) {
    return static_cast<double>(dir.Read(name).value_or("").size()) / 1e6;
  };
  const Run gif = Render({recording, "-o", dir.File("bench.gif"), "--scale", "2"});
  const double gif_mb = megabytes("bench.gif");
  std::printf("GIF of a %d-key recording at scale 2: %.2f s, %.2f MB\n", kKeys, gif.seconds, gif_mb);
  for (const char* kind : {"mp4", "webm"}) {
    const std::string out = std::string("bench.") + kind;
    const Run video = Render({recording, "-o", dir.File(out)});
    const double video_mb = megabytes(out.c_str());
    const bool mp4 = kind == std::string("mp4");
    std::printf("%-4s of the same at scale 2:        %.2f s%s, %.2f MB, %.0f %% of the GIF%s, peak memory %ld MiB\n",
                kind, video.seconds, mp4 ? " (goal: under 3 s)" : "", video_mb,
                gif_mb > 0 ? 100 * video_mb / gif_mb : 0.0, mp4 ? " (goal: under 20 %)" : "", video.peak_kib / 1024);
  }
  // The clip a user makes to share it.
  const Run clip = Render({recording, "-o", dir.File("clip.mp4"), "--duration", "30"});
  std::printf("mp4  of it lasting 30 s:             %.2f s, %.2f MB\n", clip.seconds, megabytes("clip.mp4"));
}

// Figures of `ansireel play`: CPU while a file plays at 57600 bps on a
// pseudo-terminal, the time to the final picture of a 1 MB file unpaced,
// and the peak memory of a run whatever the file's size. Prints; asserts
// nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "replay/replay_source.h"
#include "replay/replay_timeline.h"
#include "support/session.h"
#include "terminal/pty_process.h"

namespace {

using ansireel::testing::PtyProcess;
using Clock = std::chrono::steady_clock;
using ansireel::bench::CpuSeconds;

// Art as the scene draws it: positions, colours, blocks and shades.
void WriteArt(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  for (int i = 0; chunk.size() < 64 * 1024; ++i) {
    chunk += "\x1B[" + std::to_string(1 + i % 25) + ";" + std::to_string(1 + (i * 7) % 70) + "H\x1B[1;3" +
             std::to_string(i % 8) + ";4" + std::to_string(i / 8 % 8) + "m\xDB\xB2\xB1\xB0 art " + std::to_string(i);
  }
  for (size_t done = 0; done < bytes; done += chunk.size())
    out.write(chunk.data(), std::min(chunk.size(), bytes - done));
}

}  // namespace

void PrintPlayFigures() {
  const ansireel::testing::TempDir temp;
  const std::string dir = temp.path();

  // Playing at 57600 bps: 5760 bytes a second, so 1 MB lasts three minutes.
  const std::string megabyte = dir + "/one.ans";
  WriteArt(megabyte, 1 << 20);
  {
    PtyProcess p(PtyProcess::Options{
        {ANSIREEL_BINARY, "play", megabyte, "--baud", "57600", "--no-sound"}, dir, 80, 26, {"TERM=xterm"}});
    if (p.started() && p.ReadUntilContains("57600 bps", 10000)) {
      constexpr int kPlayMs = 5000;
      const double before = CpuSeconds(p.pid());
      const size_t bytes_before = p.output().size();
      const auto end = Clock::now() + std::chrono::milliseconds(kPlayMs);
      p.ReadUntil([&](const std::string&) { return Clock::now() >= end; }, kPlayMs + 100);
      const double cpu = CpuSeconds(p.pid()) - before;
      // The file's own bytes as the terminal takes them: 5760 a second,
      // each code of 128 and above three bytes of UTF-8 (the art's blocks).
      std::ifstream in(megabyte, std::ios::binary);
      const std::string art((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const double high = static_cast<double>(
          std::count_if(art.begin(), art.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
      const double own_per_second = 5760.0 * (1.0 + 2.0 * high / static_cast<double>(art.size()));
      std::printf("play CPU at 57600 bps:          %.2f %% of one core (goal: at most 0.50 %%)\n",
                  cpu * 100.0 * 1000.0 / kPlayMs);
      std::printf("play bytes to the terminal:     %.0f a second (goal: at most the file's own, %.0f in UTF-8)\n",
                  static_cast<double>(p.output().size() - bytes_before) * 1000.0 / kPlayMs, own_per_second);
      p.Send("q");
      p.Wait(5000);
    } else {
      std::printf("play did not start on the pseudo-terminal\n");
    }
  }

  // Pacing against the wall clock: 10,000 bytes at 9600 bps should last
  // 10,000 x 10 / 9600 = 10.42 s, start to end.
  {
    const std::string ten = dir + "/ten.ans";
    WriteArt(ten, 10000);
    PtyProcess p(PtyProcess::Options{
        {ANSIREEL_BINARY, "play", ten, "--baud", "9600", "--no-sound", "--exit-at-end"}, dir, 80, 25, {"TERM=xterm"}});
    const auto start = Clock::now();
    if (p.started() && p.ReadUntilContains("\x1B[?1049h", 10000)) {
      const auto taken = Clock::now();
      const int status = p.Wait(30000);
      const double seconds = std::chrono::duration<double>(Clock::now() - taken).count();
      std::printf(
          "10,000 bytes at 9600 bps:       %.2f s on the wall clock (10.42 s due; status %d; start-up %.0f ms)\n",
          seconds, status, std::chrono::duration<double, std::milli>(taken - start).count());
    }
  }

  // Unpaced, in the process and as a whole run of the program.
  {
    ansireel::ReplayOpenError error;
    auto source = ansireel::ReplaySource::Open(megabyte, &error);
    const auto start = Clock::now();
    ansireel::ReplayTimeline timeline(*source, ansireel::TimelineOptions{ansireel::kUnpaced, false, 0});
    timeline.AdvanceTo(0);
    std::printf("final picture of 1 MB, unpaced: %.1f ms (%llu bytes through the console driver)\n",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                static_cast<unsigned long long>(timeline.bytes_played()));
  }
  using ansireel::bench::RunToEnd;
  if (const auto run = RunToEnd({ANSIREEL_BINARY, "play", megabyte, "--baud", "0", "--dump-at", "0", dir + "/one.dump"});
      run.ok) {
    std::printf("  the whole program, 1 MB:      %.1f ms, peak memory %ld KiB\n", run.ms, run.peak_kib);
  }
  // What the program takes before any file (its shared libraries, SDL2's
  // among them), to tell it from what playing takes.
  std::ofstream(dir + "/empty.ans").close();
  if (const auto run =
          RunToEnd({ANSIREEL_BINARY, "play", dir + "/empty.ans", "--baud", "0", "--dump-at", "0", dir + "/e.dump"});
      run.ok) {
    std::printf("  the whole program, empty file: %.1f ms, peak memory %ld KiB\n", run.ms, run.peak_kib);
  }
  const std::string hundred = dir + "/hundred.ans";
  WriteArt(hundred, 100u << 20);
  if (const auto run = RunToEnd({ANSIREEL_BINARY, "play", hundred, "--baud", "0", "--speaker-log", dir + "/log"});
      run.ok) {
    std::printf("  the whole program, 100 MB:    %.1f ms, peak memory %ld KiB\n", run.ms, run.peak_kib);
  }
}

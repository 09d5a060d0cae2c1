// Figures of the terminal front end, measured on the real program in a
// pseudo-terminal: CPU while it waits for a key with its cursor blinking,
// bytes written per typed character, and the time from a key press to the
// frame that shows it. Prints; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "bench_support.h"
#include "pc/display.h"
#include "support/session.h"
#include "terminal/frame_renderer.h"
#include "terminal/pty_process.h"

// Write system calls the process `pid` ("self": this one) has made so far.
long long WriteCalls(const std::string& pid);  // editor_bench.cc

namespace {

using ansireel::testing::PtyProcess;
using Clock = std::chrono::steady_clock;
using ansireel::bench::CpuSeconds;

// Reads output for `ms`, so the program never waits on a full terminal.
void Drain(PtyProcess& p, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  p.ReadUntil([&](const std::string&) { return Clock::now() >= end; }, ms + 100);
}

}  // namespace

int main(int argc, char** argv) {
  // `ansireel_bench video`, `ansireel_bench render`: those figures alone.
  if (argc > 1 && std::string(argv[1]) == "video") {
    PrintVideoFigures();
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "render") {
    PrintRenderFigures();
    return 0;
  }
  // The player's figures come first: a child's peak memory counts the pages
  // it was forked with, so they are measured while this process is small.
  PrintPlayFigures();
  const ansireel::testing::TempDir dir;
  PtyProcess p(PtyProcess::Options{{ANSIREEL_BINARY, "--no-sound"}, dir.path(), 80, 25, {"TERM=xterm"}});
  if (!p.started() || !p.ReadUntilContains("ENTER NAME", 10000)) {
    std::printf("the editor did not start\n");
    return 1;
  }
  p.Send("BENCH\r");
  if (!p.ReadUntilContains("DRAW IS OFF", 10000)) {
    std::printf("the editor did not reach its main loop\n");
    return 1;
  }
  Drain(p, 500);

  // Idle with the cursor cell blinking.
  constexpr int kIdleMs = 5000;
  size_t before = p.output().size();
  const double cpu_before = CpuSeconds(p.pid());
  const std::string pid = std::to_string(p.pid());
  const long long idle_writes_before = WriteCalls(pid);
  Drain(p, kIdleMs);
  const double idle_writes_per_s = static_cast<double>(WriteCalls(pid) - idle_writes_before) * 1000.0 / kIdleMs;
  const double idle_cpu = CpuSeconds(p.pid()) - cpu_before;
  const double idle_bytes_per_s = static_cast<double>(p.output().size() - before) * 1000.0 / kIdleMs;
  std::printf("idle CPU (cursor blinking):     %.2f %% of one core\n", idle_cpu * 100.0 * 1000.0 / kIdleMs);
  std::printf("idle output (cursor blinking):  %.0f bytes/s\n", idle_bytes_per_s);

  // Typing: one character every 100 ms, bytes and latency of each.
  constexpr int kKeys = 40;
  constexpr int kKeyGapMs = 100;
  std::vector<double> latency_ms;
  before = p.output().size();
  const long long typing_writes_before = WriteCalls(pid);
  const auto typing_start = Clock::now();
  for (int i = 0; i < kKeys; ++i) {
    const size_t mark = p.output().size();
    const char key = (i % 2) ? 'k' : 'w';
    const auto sent = Clock::now();
    p.Send(std::string(1, key));
    if (p.ReadUntil([&](const std::string& out) { return out.find(key, mark) != std::string::npos; }, 2000)) {
      latency_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    Drain(p, kKeyGapMs);
  }
  const double typing_ms = std::chrono::duration<double, std::milli>(Clock::now() - typing_start).count();
  const double typed_bytes = static_cast<double>(p.output().size() - before);
  const double typed_writes = static_cast<double>(WriteCalls(pid) - typing_writes_before);
  std::printf("write system calls per key:     %.2f (%.2f beyond the idle blinking)\n", typed_writes / kKeys,
              (typed_writes - idle_writes_per_s * typing_ms / 1000.0) / kKeys);
  std::printf("bytes per typed character:      %.1f (%.1f beyond the idle blinking)\n", typed_bytes / kKeys,
              (typed_bytes - idle_bytes_per_s * typing_ms / 1000.0) / kKeys);
  if (!latency_ms.empty()) {
    std::sort(latency_ms.begin(), latency_ms.end());
    double sum = 0;
    for (double v : latency_ms) sum += v;
    std::printf("key to frame:                   median %.1f ms, mean %.1f ms, max %.1f ms (%zu keys)\n",
                latency_ms[latency_ms.size() / 2], sum / static_cast<double>(latency_ms.size()), latency_ms.back(),
                latency_ms.size());
  }

  // A palette: Alt-A shows it, Return picks the colour under its cursor and
  // the canvas comes back; the time from Return to the canvas, each time.
  auto open_palette = [&]() {
    const size_t mark = p.output().size();
    p.Send(
        "\x1B"
        "a");
    // The palette's bottom row: full blocks in one colour.
    const std::string blocks = "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88";
    return p.ReadUntil([&](const std::string& out) { return out.find(blocks, mark) != std::string::npos; }, 2000);
  };
  auto pick_ms = [&]() {
    const size_t mark = p.output().size();
    const auto sent = Clock::now();
    p.Send("\r");
    if (!p.ReadUntil([&](const std::string& out) { return out.find("DRAW IS OFF", mark) != std::string::npos; },
                     5000)) {
      return -1.0;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
  };
  std::vector<double> palette_ms;
  for (int i = 0; i < 10 && open_palette(); ++i) {
    Drain(p, 150);
    if (const double ms = pick_ms(); ms >= 0) palette_ms.push_back(ms);
    Drain(p, 100);
  }
  if (!palette_ms.empty()) {
    std::sort(palette_ms.begin(), palette_ms.end());
    std::printf("key to frame in a palette:      median %.1f ms, max %.1f ms (%zu keys)\n",
                palette_ms[palette_ms.size() / 2], palette_ms.back(), palette_ms.size());
  }
  // Thirty cursor keys a second for a second, then Return: how long after the
  // last key the canvas is back (a palette that keeps up answers at once).
  if (open_palette()) {
    Drain(p, 150);
    for (int i = 0; i < 30; ++i) {
      p.Send(i % 2 ? "\x1B[C" : "\x1B[B");
      Drain(p, 33);
    }
    const double behind_ms = pick_ms();
    std::printf("palette at 30 keys a second:    the canvas back %.1f ms after the last key\n", behind_ms);
    Drain(p, 100);
  }

  // For scale: a full repaint of a busy page.
  ansireel::Display busy;
  for (int i = 0; i < ansireel::kCellCount; ++i) {
    busy.screen.PutCell(i, static_cast<uint8_t>(i * 7), static_cast<uint8_t>((i * 13 + i / 80) & 0x7F));
  }
  for (const bool true_colour : {false, true}) {
    ansireel::FrameRenderer renderer(ansireel::RendererOptions{true_colour, false});
    std::printf("full repaint of a busy page:    %zu bytes (%s)\n", renderer.Frame(busy, {80, 25}, true).size(),
                true_colour ? "24-bit colour" : "16 colours");
  }

  p.Send("\x1B");
  Drain(p, 300);
  p.Send("Y");
  Drain(p, 1500);
  p.Send("N");
  p.Wait(5000);
  PrintEditorFigures();
  PrintCorrectionFigures();
  PrintRenderFigures();
  PrintTdfFontFigures();
  PrintBatchFigures();
  PrintVideoFigures();
  PrintFileFigures();
  return 0;
}

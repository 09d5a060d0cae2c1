// Figures of the editor itself, headless: how fast a long key script runs
// with its virtual clock, how much the art file grows per key, how fast the
// console driver replays a recording, how fast a recording is read back to
// be carried on, and the memory a run takes. Prints;
// asserts nothing.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/headless_session.h"
#include "bench_figures.h"
#include "files/recording_recovery.h"
#include "pc/console_driver.h"
#include "support/session.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

std::string DrawingScript(int keys) {
  const char* const kSteps[] = {"\"a\"",
                                "\"Z\"",
                                "Right",
                                "Down",
                                "Left",
                                "Up",
                                "PgDn",
                                "Home",
                                "F8",
                                "F6",
                                "Tab",
                                "F1",
                                "Return",
                                "Alt-1",
                                "Alt--",
                                "Shift-F1",
                                "Insert",
                                "Alt-2",
                                "scrolllock on wait 50 Right Down Left Up scrolllock off wait 50",
                                "Alt-U \"Ab\" Backspace",
                                "wait 30"};
  std::string script = "\"bench\" Return\n";
  uint32_t state = 7;
  for (int i = 0; i < keys; ++i) {
    state = state * 1103515245u + 12345u;
    script += kSteps[(state >> 16) % (sizeof kSteps / sizeof kSteps[0])];
    script += i % 16 == 15 ? "\n" : " ";
  }
  return script + "\nEsc \"y\" \"n\"\n";
}

// Write system calls the process `pid` ("self": this one) has made so far.
long long WriteCalls(const std::string& pid) {
  std::ifstream io("/proc/" + pid + "/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value) {
    if (key == "syscw:") return value;
  }
  return -1;
}

void PrintEditorFigures() {
  constexpr int kKeys = 10000;
  ansireel::testing::TempDir dir;
  ansireel::HeadlessOptions options;
  options.script_text = DrawingScript(kKeys);
  options.directory = dir.path();
  const long long writes_before = WriteCalls("self");
  const auto start = Clock::now();
  const ansireel::HeadlessOutcome outcome = ansireel::RunHeadless(options);
  const long long writes = WriteCalls("self") - writes_before;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const std::string art = dir.Read("bench.ANS").value_or("");
  const std::string label = "headless run of " + std::to_string(kKeys) + " keys:";
  std::printf("%-32s%.1f ms (status %d, %.0f keys/s, %lld virtual s)\n", label.c_str(), ms, outcome.status,
              kKeys / (ms / 1000.0), outcome.elapsed_ms / 1000);
  std::printf("art file per key:               %.1f bytes (%zu in all)\n", static_cast<double>(art.size()) / kKeys,
              art.size());
  std::printf("file write system calls per key: %.2f (headless, %lld in all)\n", static_cast<double>(writes) / kKeys,
              writes);

  constexpr int kReplays = 50;
  ansireel::Display display;
  ansireel::ConsoleDriver driver(display);
  const auto replay_start = Clock::now();
  for (int i = 0; i < kReplays; ++i) driver.Write(art);
  const double replay_s = std::chrono::duration<double>(Clock::now() - replay_start).count();
  std::printf("console driver replay:          %.1f MB/s\n",
              static_cast<double>(art.size()) * kReplays / replay_s / 1e6);

  // Carrying the recording on: reading its bookkeeping back, and a whole
  // --continue run of a few keys (the file read, replayed, cut, appended).
  const auto recover_start = Clock::now();
  const ansireel::RecoveredRecording recovered = ansireel::RecoverRecording(art.substr(0, art.find('\x1A')));
  const double recover_ms = std::chrono::duration<double, std::milli>(Clock::now() - recover_start).count();
  std::printf("recording read back:            %.1f ms (%zu bytes, %zu rows scrolled away)\n", recover_ms, art.size(),
              recovered.scrolledRows.size());
  ansireel::HeadlessOptions carry_on;
  carry_on.script_text = "\"more\" Esc \"y\" \"n\"\n";
  carry_on.directory = dir.path();
  carry_on.recording.continueName = "bench";
  const auto continue_start = Clock::now();
  const ansireel::HeadlessOutcome continued = ansireel::RunHeadless(carry_on);
  const double continue_ms = std::chrono::duration<double, std::milli>(Clock::now() - continue_start).count();
  std::printf("--continue run of a few keys:   %.1f ms (status %d)\n", continue_ms, continued.status);

  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory of the process:     %ld KiB\n", usage.ru_maxrss);
}

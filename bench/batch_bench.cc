// Figures of many pictures rendered in one command: 64 BIN pictures to
// PNG on one thread and on every core, whole process as a user runs it.
// Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench_figures.h"
#include "support/session.h"

namespace {

std::string PackPicture(int i) {
  std::string pairs;
  for (int cell = 0; cell < 160 * 60; ++cell) {
    pairs += static_cast<char>(0xB0 + (cell * 7 + i) % 4);
    pairs += static_cast<char>((cell / 3 + i) % 128);
  }
  return pairs;
}

double WallMs(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void PrintBatchFigures() {
  ansireel::testing::TempDir dir;
  std::string inputs;
  for (int i = 0; i < 64; ++i) {
    // 80-column BIN pictures of 120 rows: the same bytes read as 80 wide.
    const std::string name = "picture" + std::to_string(i) + ".bin";
    dir.Write(name, PackPicture(i));
    inputs += " " + dir.File(name);
  }
  const std::string render = std::string(ANSIREEL_BINARY) + " render" + inputs + " --quiet -o ";
  const double one_ms = WallMs(render + dir.File("one/") + " --jobs 1");
  const double all_ms = WallMs(render + dir.File("all/"));
  std::printf("64 BIN pictures (80 x 120) to PNG: %.0f ms on 1 thread, %.0f ms on %u cores\n", one_ms, all_ms,
              std::thread::hardware_concurrency());
}

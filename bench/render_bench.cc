// Figures of `ansireel render`, whole processes as a user runs them, each
// next to its goal and, where there is one, its peer run interleaved with
// it: PNG time against ansilove, PNG size against zlib's level 6 (the
// writer before), memory of tall pictures, GIF size against gifsicle -O3,
// a pause's GIF, the refusal of a replay of hours, and page sizes against
// their input. Prints; asserts nothing.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/headless_session.h"
#include "bench_figures.h"
#include "support/inflated.h"
#include "support/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Colour art: shaded blocks and text in changing colours, rows of 64
// cells ending in CR LF, until `bytes`.
std::string ColourArt(size_t bytes) {
  std::string art = "\x1B[2J";
  uint32_t state = 11;
  while (art.size() < bytes) {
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

// `rows` rows of text in colours.
std::string TallArt(int rows) {
  std::string art;
  for (int row = 0; row < rows; ++row)
    art += "\x1B[1;3" + std::to_string(row % 7 + 1) + "mrow " + std::to_string(row) + " \xDB\xDB\xB1\xB0\r\n";
  return art;
}

// A PSF 2 font of 64 x 64 dots: each glyph a frame with its code's bits.
std::string BigFont() {
  std::string font = "\x72\xB5\x4A\x86";
  auto u32 = [&font](uint32_t v) {
    for (int i = 0; i < 4; ++i) font += static_cast<char>(v >> (8 * i));
  };
  u32(0), u32(32), u32(0), u32(256), u32(64 * 8), u32(64), u32(64);
  for (int code = 0; code < 256; ++code)
    for (int y = 0; y < 64; ++y)
      for (int b = 0; b < 8; ++b) font += static_cast<char>(y == 0 || y == 63 ? 0xFF : (code >> b) & 1 ? 0x81 : 0);
  return font;
}

struct Run {
  bool ok = false;
  double ms = 0;
  long peak_kib = 0;
};

// A program started without a shell, its output dropped: its wall time and
// peak memory. The peak is measured by GNU time, a small process that
// starts it: a child of this one would count this process's pages, which
// the kernel carries over into the peak of a program it starts.
// Times alone are taken without it, as a user starts the program.
Run Spawn(const std::vector<std::string>& command, bool peak_memory = true, char* const* environment = environ) {
  static const std::string peak_file = "/tmp/ansireel-bench-peak-" + std::to_string(::getpid());
  std::vector<std::string> words = command;
  const bool timed = peak_memory && ::access("/usr/bin/time", X_OK) == 0;
  if (timed) words.insert(words.begin(), {"/usr/bin/time", "-o", peak_file, "-f", "%M"});
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment) == 0 &&
      ::wait4(pid, &status, 0, &usage) == pid) {
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peak_kib = usage.ru_maxrss;
    if (timed) {
      FILE* peak = std::fopen(peak_file.c_str(), "r");
      // GNU time's last line is the figure (a line before says how a
      // program that failed ended).
      char line[256];
      while (peak && std::fgets(line, sizeof line, peak)) run.peak_kib = std::atol(line);
      if (peak) std::fclose(peak);
      std::remove(peak_file.c_str());
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// This process's environment with the library that makes fsync a no-op
// preloaded.
std::vector<char*> NoSyncEnvironment(std::vector<std::string>& keep) {
  keep = {std::string("LD_PRELOAD=") + ANSIREEL_NO_SYNC};
  for (char** v = environ; *v; ++v)
    if (std::strncmp(*v, "LD_PRELOAD=", 11) != 0) keep.emplace_back(*v);
  std::vector<char*> environment;
  for (std::string& v : keep) environment.push_back(v.data());
  environment.push_back(nullptr);
  return environment;
}

struct Times {
  double ours = 0, theirs = 0, ours_unsynced = 0;
};

// Mean times of two programs run in turn, `runs` times each, ours also
// without its disk syncs: whatever the machine does meanwhile weighs on
// all alike. Negative when one failed.
Times Interleaved(const std::vector<std::string>& ours, const std::vector<std::string>& theirs, int runs) {
  std::vector<std::string> keep;
  const std::vector<char*> unsynced = NoSyncEnvironment(keep);
  Times t;
  for (int i = 0; i < runs; ++i) {
    const Run x = Spawn(ours, false), y = Spawn(theirs, false), z = Spawn(ours, false, unsynced.data());
    if (!x.ok) t.ours = -1e9;
    if (!y.ok) t.theirs = -1e9;
    if (!z.ok) t.ours_unsynced = -1e9;
    t.ours += x.ms, t.theirs += y.ms, t.ours_unsynced += z.ms;
  }
  return {t.ours / runs, t.theirs / runs, t.ours_unsynced / runs};
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

// The PNG's pixel data deflated by zlib at level 6 with its largest memory,
// as the writer before this one did: the size that file had.
size_t ZlibSixSize(const std::string& png) {
  std::string idat;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
                            static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]);
    if (png.compare(at + 4, 4, "IDAT") == 0) idat.append(png, at + 8, length);
    at += 12 + length;
  }
  std::string raw = ansireel::testing::Inflated(idat).value_or("");
  z_stream out{};
  deflateInit2(&out, 6, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&out, raw.size()), '\0');
  out.next_in = reinterpret_cast<Bytef*>(raw.data());
  out.avail_in = static_cast<uInt>(raw.size());
  out.next_out = reinterpret_cast<Bytef*>(packed.data());
  out.avail_out = static_cast<uInt>(packed.size());
  deflate(&out, Z_FINISH);
  const size_t size = out.total_out;
  deflateEnd(&out);
  // The chunks around the data are the same in both.
  return png.size() - idat.size() + size;
}

size_t SizeOf(const ansireel::testing::TempDir& dir, const std::string& name) {
  return dir.Read(name).value_or("").size();
}

void PngFigures(const ansireel::testing::TempDir& dir, const std::string& binary) {
  const bool ansilove = Spawn({"ansilove", "-q", "-o", dir.File("probe.png"), "/dev/null"}).ok ||
                        Spawn({"ansilove", "-h"}).ok;
  const struct {
    const char* name;
    size_t bytes;
    int runs;
    double goal;
  } pictures[] = {{"small.ans", 5000, 30, 1.0 / 5}, {"large.ans", 476 * 1000, 8, 1.0 / 3}};
  for (const auto& p : pictures) {
    dir.Write(p.name, ColourArt(p.bytes));
    const std::string ours_png = dir.File(std::string(p.name) + ".png");
    const std::vector<std::string> ours = {binary, "render", dir.File(p.name), "-o", ours_png};
    const std::vector<std::string> theirs = {"ansilove", "-q", "-o", dir.File("theirs.png"), dir.File(p.name)};
    const Times times = Interleaved(ours, theirs, p.runs);
    const double ours_ms = times.ours, theirs_ms = times.theirs;
    const size_t size = SizeOf(dir, std::string(p.name) + ".png");
    std::printf("PNG of a %zu-byte picture:       %.1f ms, %zu bytes\n", SizeOf(dir, p.name), ours_ms, size);
    if (!ansilove || theirs_ms <= 0) {
      std::printf("  ansilove:                      not installed\n");
    } else {
      std::printf("  ansilove, run in turn:         %.1f ms: ours takes %.2f of its time (goal at most %.2f: %s)\n",
                  theirs_ms, ours_ms / theirs_ms, p.goal, Verdict(ours_ms / theirs_ms <= p.goal));
      // The picture reaches the disk before its name does, and the name
      // after: the part of the time that is the disk's, not the program's.
      std::printf("  ours without its two fsyncs:   %.1f ms: %.2f of ansilove's (the syncs take %.1f ms)\n",
                  times.ours_unsynced, times.ours_unsynced / theirs_ms, ours_ms - times.ours_unsynced);
    }
    const size_t before = ZlibSixSize(dir.Read(std::string(p.name) + ".png").value_or(""));
    std::printf("  size against zlib level 6:     %zu bytes: %.3f of it (goal at most 1.15: %s)\n", before,
                static_cast<double>(size) / before, Verdict(size <= before * 1.15));
  }

  dir.Write("tall.ans", TallArt(10000));
  dir.Write("big.psf", BigFont());
  const struct {
    const char* what;
    std::vector<std::string> extra;
  } tall[] = {{"VGA font", {}}, {"64 x 64 font", {"--font", dir.File("big.psf")}}};
  for (const auto& t : tall) {
    std::vector<std::string> command = {binary, "render", dir.File("tall.ans"), "-o", dir.File("tall.png")};
    command.insert(command.end(), t.extra.begin(), t.extra.end());
    const Run run = Spawn(command);
    std::printf("PNG of 10,000 rows, %-12s  %.2f s, %.2f MB, peak memory %.1f MiB (goal under 16: %s)\n", t.what,
                run.ms / 1000, static_cast<double>(SizeOf(dir, "tall.png")) / 1e6, run.peak_kib / 1024.0,
                Verdict(run.ok && run.peak_kib < 16 * 1024));
  }
}

void GifFigures(const ansireel::testing::TempDir& dir, const std::string& binary, const std::string& recording) {
  const Run gif = Spawn({binary, "render", dir.File(recording), "-o", dir.File("bench.gif")});
  const size_t size = SizeOf(dir, "bench.gif");
  std::printf("GIF of the recording:            %.2f s, %zu bytes, peak memory %.1f MiB\n", gif.ms / 1000, size,
              gif.peak_kib / 1024.0);
  const Run optimised = Spawn({"gifsicle", "-O3", dir.File("bench.gif"), "-o", dir.File("optimised.gif")});
  if (!optimised.ok) {
    std::printf("  gifsicle -O3:                  not installed\n");
  } else {
    const size_t theirs = SizeOf(dir, "optimised.gif");
    std::printf("  gifsicle -O3 of the same:      %zu bytes: ours is %.3f of it (goal at most 1.10: %s)\n", theirs,
                static_cast<double>(size) / theirs, Verdict(size <= theirs * 1.10));
  }

  // 500 KB of art and a 15-minute pause: once thousands of empty frames.
  std::string paused = ColourArt(500 * 1000) + "\x1B[MT32L1";
  paused += std::string(120, 'P') + "\x0E" + "after the pause";
  dir.Write("paused.ans", paused);
  const Run pause = Spawn({binary, "render", dir.File("paused.ans"), "-o", dir.File("paused.gif")});
  std::printf("GIF of 500 KB and a 15-min pause: %.2f s, %.2f MB, peak memory %.1f MiB (goal under 64: %s)\n",
              pause.ms / 1000, static_cast<double>(SizeOf(dir, "paused.gif")) / 1e6, pause.peak_kib / 1024.0,
              Verdict(pause.ok && pause.peak_kib < 64 * 1024));

  // A few kilobytes of slow tunes: hours of replay, refused at once.
  std::string slow;
  for (int i = 0; i < 60; ++i) slow += "\x1B[MT32L1" + std::string(60, 'C') + "\x0E";
  dir.Write("slow.ans", slow);
  const Run refused = Spawn({binary, "render", dir.File("slow.ans"), "-o", dir.File("slow.gif")});
  std::printf("GIF of %zu bytes of slow tunes:  refused %s in %.2f s, peak memory %.1f MiB\n", slow.size(),
              refused.ok ? "NOT" : "as it should be", refused.ms / 1000, refused.peak_kib / 1024.0);
}

void PageFigures(const ansireel::testing::TempDir& dir, const std::string& binary, const std::string& recording) {
  dir.Write("empty.ans", "");
  Spawn({binary, "render", dir.File("empty.ans"), "-o", dir.File("empty.html")});
  const size_t fixed = SizeOf(dir, "empty.html");
  std::printf("page of an empty file (the fixed part): %zu bytes\n", fixed);
  // Screens cleared over and over, and text scrolling up a line at a time.
  std::string clears;
  while (clears.size() < 64 * 1024) clears += "\x1B[44m\x1B[2JX\x1B[0m\x1B[2J";
  std::string scrolls;
  while (scrolls.size() < 256 * 1024) scrolls += "\x1B[1;3" + std::to_string(scrolls.size() % 7) + "mscrolling text\r\n";
  dir.Write("clears.ans", clears);
  dir.Write("scrolls.ans", scrolls);
  const struct {
    const char* what;
    const char* name;
  } pages[] = {{"the recording", recording.c_str()}, {"64 KB of clears", "clears.ans"},
               {"256 KB of scrolling", "scrolls.ans"}};
  for (const auto& p : pages) {
    const Run run = Spawn({binary, "render", dir.File(p.name), "-o", dir.File("page.html")});
    const size_t input_bytes = SizeOf(dir, p.name);
    const size_t size = SizeOf(dir, "page.html");
    std::printf("page of %-20s %.2f s, %zu bytes for %zu of input: %.2f times it past the fixed part "
                "(goal at most 3: %s)\n",
                p.what, run.ms / 1000, size, input_bytes,
                input_bytes ? static_cast<double>(size - std::min(size, fixed)) / input_bytes : 0.0,
                Verdict(run.ok && size <= 3 * input_bytes + fixed));
  }
  // 46 MB of input, once a page of 547 MB that took 4.3 GB to write.
  {
    std::string big;
    const std::string chunk = ColourArt(1 << 20);
    while (big.size() < 46u * 1000 * 1000) big += chunk;
    dir.Write("big.ans", big);
  }
  const Run big = Spawn({binary, "render", dir.File("big.ans"), "-o", dir.File("big.html"), "--baud", "0"});
  std::printf("page of 46 MB of input:          %.1f s, %.1f MB, peak memory %.1f MiB (goal: bounded, "
              "under 64: %s)\n",
              big.ms / 1000, static_cast<double>(SizeOf(dir, "big.html")) / 1e6, big.peak_kib / 1024.0,
              Verdict(big.ok && big.peak_kib < 64 * 1024));
}

}  // namespace

void PrintRenderFigures() {
  ansireel::testing::TempDir dir;
  const std::string binary = ANSIREEL_BINARY;
  PngFigures(dir, binary);

  constexpr int kKeys = 10000;
  ansireel::HeadlessOptions options;
  options.script_text = DrawingScript(kKeys);
  options.directory = dir.path();
  ansireel::RunHeadless(options);
  const std::string recording = "bench.ANS";
  std::printf("a %d-key recording:           %zu bytes of art\n", kKeys, SizeOf(dir, "bench.ANS"));
  GifFigures(dir, binary, recording);
  PageFigures(dir, binary, recording);
}

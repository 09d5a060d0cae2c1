/*
 * Runs the editor without a screen, from a parsed script to a HeadlessOutcome. Run builds the
 * host, file system, console and editor in that order, each resting on the ones before, and folds
 * both a normal return and a thrown ProgramEnd into the outcome's base part. The host outlives the
 * try block, so its speaker log and clock are read either way.
 */
#include "app/headless_session.h"

#include <optional>

#include "app/signal_watch.h"
#include "core/editor.h"
#include "editor/main_loop.h"
#include "headless/headless_host.h"
#include "headless/script.h"
#include "pc/pc_console.h"
#include "system/file_replace.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// Only a relative path is joined: "out.txt" in "/tmp/run" gives "/tmp/run/out.txt", while
// "/out.txt" stays as it is.
std::string Resolve(const std::string& directory, const std::string& path) {
  if (directory.empty() || path.empty() || path[0] == '/') return path;
  return directory + "/" + path;
}

}  // namespace

void WriteDump(const std::string& path, const std::string& bytes, const FileFaults& faults) {
  // Whole or not at all: a full disk leaves no empty or half dump behind.
  FileSystem files({}, FileNames::kHost);
  files.faults = faults;
  WriteFileWhole(files, path, bytes);
}

namespace {

HeadlessOutcome Run(const HeadlessOptions& options) {
  HeadlessOutcome outcome;
  ScriptError error;
  auto script = ParseScript(options.script_text, &error);
  if (!script) {
    outcome.status = 2;
    outcome.report = "ansireel: script line " + std::to_string(error.line) + ": " + error.message;
    return outcome;
  }
  const std::string directory = options.directory;
  HeadlessHost host(std::move(*script), [directory](const std::string& path, const std::string& bytes) {
    WriteDump(Resolve(directory, path), bytes);
  });
  host.set_video_mode(options.video_mode);
  host.set_interruption(options.interrupted);
  try {
    FileSystem fs(options.directory);
    fs.faults = options.faults;
    fs.standard_input = options.standard_input;
    PcConsole pc(host);
    host.AttachDisplay(pc.display());
    Editor ed(pc, fs);
    ed.start = PrepareRecording(options.recording, fs, options.clock);
    ed.tdf.folders = options.font_folders;
    std::optional<SignalWatch> signals;
    if (options.watch_signals) {
      signals.emplace();
      // Replaces the callback set from `options.interrupted`. It refers to `signals`, so it may be
      // called only inside this block.
      host.set_interruption([&signals] { return signals->Pending(); });
    }
    // The cast assigns the status and report alone, leaving the outcome's own fields for the lines
    // after the try.
    static_cast<ProgramEnd&>(outcome) = RunEditor(ed);
    host.FinishDumps();
  } catch (const ProgramEnd& end) {
    static_cast<ProgramEnd&>(outcome) = end;
  }
  outcome.speaker_log = host.speaker_log();
  outcome.elapsed_ms = host.now_ms();
  return outcome;
}

}  // namespace

HeadlessOutcome RunHeadless(const HeadlessOptions& options) {
  // Run catches ProgramEnd only; another exception passes out of it to GuardedRun.
  return GuardedRun<HeadlessOutcome>([&] { return Run(options); });
}

}  // namespace ansireel

// A whole headless run: a script, a working directory, a virtual clock.
// The command line's --script mode and the session tests both use it.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/recording_options.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

struct HeadlessOptions {
  std::string script_text;
  std::string directory;  // working directory for every file the editor names; empty: current
  int video_mode = 3;
  RecordingOptions recording;
  // Where the font browser finds TheDraw fonts, in order.
  std::vector<std::string> font_folders;
  // The date of a new SAUCE record comes from here; empty: the system clock.
  std::function<std::time_t()> clock;
  // Asked while the editor waits for keys: 128 + the number of a signal
  // that came (SIGHUP, SIGINT, SIGTERM), or 0. Empty: never.
  std::function<int()> interrupted;
  // SIGHUP, SIGINT and SIGTERM are watched from the moment the recording
  // begins (before it, they end the program as usual) and answer
  // `interrupted`: the command line's runs.
  bool watch_signals = false;
  // Tests only: make writes fail, give the text load a standard input.
  FileFaults faults;
  std::optional<std::string> standard_input;
};

// The status and report of the run, and what the headless host noted.
struct HeadlessOutcome : ProgramEnd {
  std::string speaker_log;  // "MS on HZ" / "MS off" lines
  long long elapsed_ms = 0;
};

// Writes a dump file whole (beside it, then renamed); a failure is a
// ProgramEnd naming the file, with its error number, and leaves no file.
// `faults`: tests only.
void WriteDump(const std::string& path, const std::string& bytes, const FileFaults& faults = {});

// Runs the editor on the script. A script that does not parse gives status 2
// and the reason in `report`.
HeadlessOutcome RunHeadless(const HeadlessOptions& options);

}  // namespace ansireel

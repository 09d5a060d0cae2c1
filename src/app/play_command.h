// `ansireel play FILE... [--baud N] [--no-sound] [--loop] [--exit-at-end]`
// and its headless form `--dump-at MS OUT` ... `--speaker-log LOG`: the
// command line read, every file opened before anything else happens, and
// the run in the terminal or on a virtual clock.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "formats/picture_format.h"
#include "replay/modem_speeds.h"
#include "replay/replay_source.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"

namespace ansireel {

struct DumpAt {
  long long at_ms = 0;
  std::string path;
};

struct PlayOptions {
  std::vector<std::string> files;
  int baud = kDefaultBaud;
  bool sound = true;
  bool loop = false;
  bool exit_at_end = false;
  std::vector<DumpAt> dumps;
  std::string speaker_log;              // empty: none
  std::optional<Charset> charset;       // unset: the locale's, which must be UTF-8
  bool ice_colours = false;             // the blink bit as a bright background, SAUCE or not
  std::optional<ColourDepth> colours;   // unset: what the terminal is found to show
  std::optional<PictureFormat> format;  // --format: unset, each file's own
  bool Headless() const { return !dumps.empty() || !speaker_log.empty(); }
};

// The command line of `play`, its options taken into `options`.
CommandLine PlayCommandLine(PlayOptions& options);

// The options after `play`; nullopt with the one-line reason.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string* problem);

// Runs `ansireel play`: `args` are the words after `play`. Returns the exit
// status; messages go to standard error.
int RunPlayCommand(const std::vector<std::string>& args);

}  // namespace ansireel

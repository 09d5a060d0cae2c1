// `ansireel sauce FILE`: shows a file's SAUCE record, one field a line, or
// says it has none (status 1).
// `ansireel sauce FILE --title T [--author A] [--group G] [--comment TEXT]...
// [--no-comments]` writes or replaces the record: the new file is written
// beside the old one and put in its place with a rename, so a failure leaves
// the old file whole; the picture's bytes are never changed.
#pragma once

#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/recording_options.h"
#include "system/file_system.h"

namespace ansireel {

struct SauceCommand {
  std::string file;
  SauceOptions fields;
  bool noComments = false;

  bool Edits() const { return fields.WantsSauce() || noComments; }
};

// The command line of `sauce`, its options taken into `command`.
CommandLine SauceCommandLine(SauceCommand& command);

// Parses the arguments after "sauce"; a usage problem goes to `problem`.
std::optional<SauceCommand> ParseSauceCommand(int argc, char** argv, std::string* problem);

// Runs the command; the one-line report of a failure goes to `err`. `now`
// dates a new record; empty: the system clock.
int RunSauceCommand(const SauceCommand& command, FileSystem& fs, std::ostream& out, std::ostream& err,
                    const std::function<std::time_t()>& now = nullptr);

// The whole command from main: `argv[0]` is "sauce".
int SauceMain(int argc, char** argv);

}  // namespace ansireel

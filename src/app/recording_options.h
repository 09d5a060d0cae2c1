// The editor's options for how a recording begins and what it carries:
//   --continue NAME      carry on NAME.ANS, written earlier by ansireel
//   --open PICTURE       a new recording whose canvas starts as the picture
//   --title T --author A --group G --comment TEXT (repeatable)
//                        a SAUCE record written after the closing at exit
// Both the terminal and the headless run take them.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "core/recording_start.h"
#include "formats/picture_format.h"
#include "system/file_system.h"

namespace ansireel {

// The SAUCE fields given on a command line (the editor's, and the sauce
// command's): --title, --author, --group and --comment.
struct SauceOptions {
  std::optional<std::string> title;
  std::optional<std::string> author;
  std::optional<std::string> group;
  std::vector<std::string> comments;  // UTF-8, as typed

  bool WantsSauce() const { return title || author || group || !comments.empty(); }
};

struct RecordingOptions : SauceOptions {
  std::optional<std::string> continueName;
  std::optional<std::string> openPath;
  std::optional<std::string> openFormatName;  // --format, for --open
};

// Declares the options above in a command line, taken into `options`.
void AddSauceOptions(CommandLine& cli, SauceOptions& options);
void AddRecordingOptions(CommandLine& cli, RecordingOptions& options);
// A usage problem of the options taken together, or empty.
std::string SauceOptionsProblem(const SauceOptions& options);
std::string RecordingOptionsProblem(const RecordingOptions& options);

// How the run's recording begins, from the options and the files they name.
// A file that cannot be continued, or cannot be read, ends the run before
// the editor starts (ProgramEnd with its one line). `now` gives the date of
// a new SAUCE record.
RecordingStart PrepareRecording(const RecordingOptions& options, FileSystem& fs,
                                const std::function<std::time_t()>& now);

// The SAUCE record for the options, on top of the one a file already has
// (or the editor's own, dated today).
SauceRecord SauceRecordFor(const SauceOptions& options, const std::optional<SauceRecord>& kept,
                           const std::string& today);

}  // namespace ansireel

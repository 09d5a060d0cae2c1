#include "app/play_command.h"

#include <iostream>

#include "app/format_option.h"
#include "app/number_argument.h"
#include "app/picture_inputs.h"
#include "app/play_headless.h"
#include "app/play_terminal.h"

namespace ansireel {

namespace {

constexpr const char* kPlayUsage =
    "usage: ansireel play FILE... [--baud N] [--no-sound] [--loop] [--exit-at-end] [--charset utf8|cp437]\n"
    "                          [--format NAME]\n"
    "       ansireel play FILE... [--baud N] [--no-sound] --dump-at MS OUT [--dump-at MS OUT]... "
    "[--speaker-log LOG]\n"
    "FILE - is standard input; PACK.zip plays its members, PACK.zip:NAME one of them.\n"
    "--format: ansi, bin, xbin, adf, idf, pcboard, tundra or avatar, whatever the file says.\n"
    "--baud: 300 to 115200 bits per second, or 0 for no pacing (default 14400).\n"
    "Keys: Space pause, + and - speed, End final picture, Home again, n next file, q or Esc quit.\n";

// Virtual times are kept where their arithmetic cannot overflow.
constexpr long long kLatestDumpMs = 1'000'000'000'000LL;

}  // namespace

std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string* problem) {
  PlayOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (const FormatOptionTaken taken = TakeFormatOption(args, i, options.format, *problem); taken != FormatOptionTaken::kNo) {
      if (taken == FormatOptionTaken::kBadValue) return std::nullopt;
    } else if (arg == "--baud") {
      const auto baud = has_value ? BaudArgument(args[++i]) : std::nullopt;
      if (!baud) {
        *problem = kBaudProblem;
        return std::nullopt;
      }
      options.baud = *baud;
    } else if (arg == "--no-sound") {
      options.sound = false;
    } else if (arg == "--charset") {
      options.charset = has_value ? CharsetNamed(args[++i]) : std::nullopt;
      if (!options.charset) {
        *problem = "--charset needs utf8 or cp437";
        return std::nullopt;
      }
    } else if (arg == "--loop") {
      options.loop = true;
    } else if (arg == "--exit-at-end") {
      options.exit_at_end = true;
    } else if (arg == "--dump-at") {
      const auto at = i + 2 < args.size() ? NumberArgument(args[i + 1], 0, kLatestDumpMs) : std::nullopt;
      if (!at || args[i + 2].empty()) {
        *problem = "--dump-at needs a time in milliseconds and a file";
        return std::nullopt;
      }
      options.dumps.push_back(DumpAt{*at, args[i + 2]});
      i += 2;
    } else if (arg == "--speaker-log") {
      if (!has_value || args[i + 1].empty()) {
        *problem = "--speaker-log needs a file";
        return std::nullopt;
      }
      options.speaker_log = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      *problem = "unknown option " + arg;
      return std::nullopt;
    } else {
      options.files.push_back(arg);
    }
  }
  if (options.files.empty()) {
    *problem = "play needs a file (- for standard input)";
    return std::nullopt;
  }
  return options;
}

int RunPlayCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kPlayUsage;
    return 0;
  }
  std::string problem;
  const std::optional<PlayOptions> options = ParsePlayOptions(args, &problem);
  if (!options) {
    std::cerr << "ansireel: " << problem << "\n" << kPlayUsage;
    return 2;
  }
  // Every file is opened before the terminal is touched: a bad one ends
  // the run with the terminal as it was.
  // A member of a pack that cannot be trusted is left out with one line;
  // the pack's other members still play.
  PictureList list = ListPictures(options->files);
  if (list.status != 0) {
    std::cerr << list.report << "\n";
    return list.status;
  }
  std::vector<PictureInput> sources;
  OpenPack open_pack;
  for (const PictureRef& ref : list.pictures) {
    ReplayOpenError error;
    std::optional<PictureInput> input = OpenPictureRef(ref, options->format, &error, &open_pack);
    if (!input && ref.member && error.error_number == 0) {
      std::cerr << "ansireel: " << error.message << "\n";
      continue;
    }
    if (!input) {
      std::cerr << "ansireel: " << error.message << "\n";
      return error.error_number != 0 ? error.error_number : 1;
    }
    sources.push_back(std::move(*input));
  }
  if (sources.empty()) {
    std::cerr << "ansireel: nothing to play\n";
    return 1;
  }
  const PlayOutcome outcome = options->Headless() ? PlayHeadless(*options, sources) : PlayInTerminal(*options, sources);
  if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
  return outcome.status;
}

}  // namespace ansireel

/*
 * Turns the words after `play` into a PlayOptions and runs the playback they ask for. One builder
 * binds the options to a PlayOptions object; the parse-only entry and the running entry both use
 * it, so they accept the same command line. The files come back apart from the options and are
 * stored afterwards. The run then goes through stages that can each end it: command line, list of
 * pictures, playlist, playback. Refusals are reported on the way and only influence the status at
 * the very end.
 */
#include "app/play_command.h"

#include <iostream>

#include "app/command_line.h"
#include "app/common_options.h"
#include "app/number_argument.h"
#include "app/picture_inputs.h"
#include "app/play_headless.h"
#include "app/play_terminal.h"
#include "app/playlist.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// Virtual times are kept where their arithmetic cannot overflow.
constexpr long long kLatestDumpMs = 1'000'000'000'000LL;

// The terminal player's Key and AtEnd act on these keys. This text is separate from them, so a key
// changed there has to be changed here too.
constexpr const char* kPlayKeys =
    "FILE - is standard input; PACK.zip plays its members, PACK.zip:NAME one of them.\n"
    "Keys while playing: Space pause, + and - faster and slower, End the final picture, Home the file again,\n"
    "n the next file, q or Esc quit. At the end of a file: Space, Return or n go on, q or Esc quit.";

}  // namespace

// The returned CommandLine writes into `options` while it parses, through references held by its
// handlers. `options` must therefore outlive it and stay in place until parsing is done.
CommandLine PlayCommandLine(PlayOptions& options) {
  CommandLine cli("play", "Plays each ANSI file in turn as the animation it is, at modem speed, with its tunes.");
  AddBaudOption(cli, options.baud);
  cli.Add({.name = "--no-sound", .help = "skip the tunes, without waiting for them", .take = Clear(options.sound)});
  cli.Add({.name = "--loop",
           .help = "show each final picture for two seconds, start over after the last file",
           .take = Set(options.loop)});
  cli.Add({.name = "--exit-at-end",
           .help = "go on at each file's end, quit after the last",
           .take = Set(options.exit_at_end)});
  AddIceOption(cli, options.ice_colours);
  AddCharsetOption(cli, options.charset);
  AddColoursOption(cli, options.colours);
  AddFormatOption(cli, options.format);
  // Each use appends one entry, so `--dump-at 1500 a --dump-at 500 b` leaves two dumps in that
  // order; PlayHeadless sorts its own copy by time. A time that NumberArgument does not accept or
  // an empty file name adds nothing.
  cli.Add({.name = "--dump-at",
           .values = "MS OUT",
           .help = "headless: the 4000 bytes of the page at MS milliseconds into OUT",
           .take =
               [&options](const std::vector<std::string>& v) {
                 const auto at = NumberArgument(v[0], 0, kLatestDumpMs);
                 if (!at || v[1].empty()) return false;
                 options.dumps.push_back(DumpAt{*at, v[1]});
                 return true;
               },
           .problem = "--dump-at needs a time in milliseconds and a file",
           .repeats = true});
  cli.Add({.name = "--speaker-log",
           .values = "LOG",
           .help = "headless: the speaker's changes into LOG, as MS on HZ and MS off lines",
           .take = Text(options.speaker_log, /*allow_empty=*/false),
           .problem = "--speaker-log needs a file"});
  cli.Form(
      {.words = "FILE...",
       .options = {"--baud", "--no-sound", "--loop", "--exit-at-end", "--ice", "--charset", "--colours", "--format"},
       .summary = "play ANSI files in this terminal"});
  // --loop, --exit-at-end, --charset and --colours are not listed here: PlayHeadless reads none of
  // them.
  cli.Form({.words = "FILE...",
            .options = {"--baud", "--no-sound", "--ice", "--format", "--dump-at", "--speaker-log"},
            .required = {"--dump-at"},
            .summary = "play them on a virtual clock, touching no terminal"});
  cli.Epilogue(kPlayKeys);
  return cli;
}

// Parses without running or printing anything. `problem` is written without a null check, and only
// when the result is nullopt.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string* problem) {
  PlayOptions options;
  const CommandLine cli = PlayCommandLine(options);
  CommandLine::Parsed parsed = cli.Parse(args);
  // A request for help also gives no options; with no other problem to tell, the text handed back
  // is "--help".
  if (parsed.help || parsed.problem) {
    *problem = parsed.problem.value_or("--help");
    return std::nullopt;
  }
  options.files = std::move(parsed.positionals);
  if (options.files.empty()) {
    *problem = "play needs a file (- for standard input)";
    return std::nullopt;
  }
  return options;
}

int RunPlayCommand(const std::vector<std::string>& args) {
  PlayOptions parsed;
  const CommandLine cli = PlayCommandLine(parsed);
  std::vector<std::string> files;
  // A status from Run means the command is over already; without one, `files` holds the
  // positionals and the run goes on.
  if (const std::optional<int> status = cli.Run(args, files, std::cout, std::cerr)) return *status;
  parsed.files = std::move(files);
  if (parsed.files.empty()) {
    std::cerr << cli.Fault("play needs a file (- for standard input)") << "\n";
    return kStatusUsage;
  }
  const PlayOptions* options = &parsed;
  // Every file is opened before the terminal is touched: a bad one ends
  // the run with the terminal as it was.
  // A member of a pack that cannot be trusted is left out with one line;
  // the pack's other members still play.
  PictureList list = ListPictures(options->files);
  if (list.status != 0) {
    std::cerr << list.report << "\n";
    return list.status;
  }
  // A refused member makes the status 1 once the rest has played, as in a
  // render of the pack.
  for (const std::string& line : list.refusals) std::cerr << line << "\n";
  Playlist pictures(list.pictures, options->format);
  for (const std::string& line : pictures.refusals()) std::cerr << line << "\n";
  // The playlist may carry an end of its own, whose report and status finish the run here, after
  // the refusals have been printed.
  if (pictures.end()) {
    std::cerr << pictures.end()->report << "\n";
    return pictures.end()->status;
  }
  const bool refused = !list.refusals.empty() || !pictures.refusals().empty();
  // With no end set, the playlist can still be empty, and neither player is started for that.
  if (pictures.empty()) {
    std::cerr << "ansireel: nothing to play\n";
    return 1;
  }
  const ProgramEnd outcome = options->Headless() ? PlayHeadless(*options, pictures) : PlayInTerminal(*options, pictures);
  if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
  // A failure of the playback keeps its own status; a refusal only turns 0 into 1. So 0 with a
  // refused member gives 1, and 2 with one stays 2.
  return outcome.status == 0 && refused ? 1 : outcome.status;
}

}  // namespace ansireel

/*
 * Reads the editor's own command line and starts one of two runs: in the terminal, or headless
 * from a key script. Both take their values from one EditorWords, whose `headless` part also holds
 * the directory and recording options that the terminal run copies. RunEditorCommand first answers
 * help, faults and --version, then refuses combinations that make no sense, and only after that
 * starts a run. Reports go to standard error and the run's status becomes the exit status.
 */
#include "app/editor_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/command_line.h"
#include "app/common_options.h"
#include "app/fonts_option.h"
#include "app/headless_session.h"
#include "app/number_argument.h"
#include "app/terminal_session.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {
namespace {

// Shown as the epilogue of --help. It is plain text that nothing here checks against the key
// handling, so a changed key has to be changed in this table too.
constexpr const char* kCtrlAKeys =
    "In the terminal, Ctrl-A and then one key gives the PC keys a terminal cannot send,\n"
    "and the editor's own keys:\n"
    "  1 ... 9, 0          F1 ... F10\n"
    "  -  =                F11, F12\n"
    "  ! @ # $ % ^ & * ( ) Shift-F1 ... Shift-F10\n"
    "  a, then 1 ... 9, 0  Alt-F1 ... Alt-F10\n"
    "  s                   Scroll Lock (draw mode on or off)\n"
    "  c                   Ctrl held (colour pick-up)\n"
    "  g                   left Shift and Ctrl held (colours and character)\n"
    "  u  r                undo, redo one step\n"
    "  b                   a block: its corners, then c copy, m move, x erase, f fill\n"
    "  p  f                paste the block at the cursor, flood fill from the cursor\n"
    "  t                   the TheDraw font browser\n"
    "  Ctrl-A              a plain Ctrl-A\n"
    "Any other key after Ctrl-A is dropped.\n"
    "\n"
    "The commands' own options: ansireel play --help, ansireel render --help, ansireel sauce --help,\n"
    "ansireel font --help, ansireel convert --help.";

// What the words say before it is known which run they are for. script_path decides that: set
// means headless, empty means the terminal.
struct EditorWords {
  HeadlessOptions headless;
  std::optional<std::string> script_path;
  std::string speaker_log_path;
  // Needed because the mode has a default: `--video-mode 3` stores the same number as no option at
  // all, yet it must still be refused without --script.
  bool video_mode_given = false;
  bool sound = true;
  bool version = false;
  std::optional<Charset> charset;
  std::optional<ColourDepth> colours;
  std::vector<std::string> font_folders;
};

// The takers write straight into `w`, which must therefore outlive the returned CommandLine.
CommandLine EditorCommandLine(EditorWords& w) {
  CommandLine cli("",
                  "A full-screen ANSI art editor for the 80 x 25 PC text screen; what is drawn is recorded\n"
                  "into NAME.ANS as it is drawn.");
  cli.Add({.name = "--no-sound", .help = "a silent speaker", .take = Clear(w.sound)});
  cli.Add({.name = "--dir",
           .values = "DIR",
           .help = "the working directory for the files",
           .fallback = "the current one",
           .take = Text(w.headless.directory),
           .problem = "--dir needs a directory"});
  AddCharsetOption(cli, w.charset);
  AddColoursOption(cli, w.colours);
  cli.Add({.name = "--script",
           .values = "FILE",
           .help = "run the key script headless, on a virtual clock",
           .take = Text(w.script_path),
           .problem = "--script needs a file"});
  cli.Add({.name = "--speaker-log",
           .values = "FILE",
           .help = "headless: the speaker's changes, MS on HZ and MS off",
           .take = Text(w.speaker_log_path),
           .problem = "--speaker-log needs a file"});
  cli.Add({.name = "--video-mode",
           .values = "N",
           .help = "headless: what the video-mode query answers (7: a monochrome adapter)",
           .fallback = "3",
           .take =
               [&w](const std::vector<std::string>& v) {
                 // NumberArgument's limits make the cast to int harmless: a mode is 0 to 255. A
                 // refused value leaves the default in place.
                 const std::optional<long long> mode = NumberArgument(v[0], 0, 255);
                 if (mode) w.headless.video_mode = static_cast<int>(*mode);
                 w.video_mode_given = true;
                 return mode.has_value();
               },
           .problem = "--video-mode needs a number"});
  AddFontsOption(cli, w.font_folders);
  AddRecordingOptions(cli, w.headless.recording);
  cli.Add({.name = "--version", .help = "which version this is", .take = Set(w.version)});
  // The names both usage forms share, kept in one list and appended to each, so that the two lines
  // cannot drift apart. The options themselves are declared by AddRecordingOptions.
  const std::vector<std::string> recording = {"--continue", "--open",   "--format",  "--title",
                                              "--author",   "--group", "--comment"};
  UsageForm terminal{.words = "",
                     .options = {"--no-sound", "--dir", "--charset", "--colours", "--fonts"},
                     .summary = "draw in this terminal"};
  terminal.options.insert(terminal.options.end(), recording.begin(), recording.end());
  // --no-sound, --charset and --colours are not shown here, because RunEditorCommand hands their
  // values to the terminal run alone.
  UsageForm headless{.words = "--script FILE",
                     .options = {"--dir", "--speaker-log", "--video-mode", "--fonts"},
                     .summary = "run a key script headless, with a virtual clock"};
  headless.options.insert(headless.options.end(), recording.begin(), recording.end());
  cli.Form(terminal);
  cli.Form(headless);
  // The forms from here to `convert` are usage text only. Their options are not declared in this
  // CommandLine, and a word such as "play" that reaches RunEditorCommand is a positional, refused
  // as an unknown command.
  cli.Form({.words = "play FILE...", .summary = "play ANSI files as the animations they are"});
  cli.Form({.words = "render FILE -o OUT.png|OUT.gif|OUT.html|OUT.mp4|OUT.webm",
            .summary = "a picture, an animation, a web page or a video"});
  cli.Form({.words = "render FILE... -o DIR/", .summary = "many of them at once, into a folder"});
  cli.Form({.words = "sauce FILE", .summary = "show a file's SAUCE record, or write it"});
  cli.Form({.words = "font FONTFILE TEXT...", .summary = "text in a TheDraw font, or the fonts of a file"});
  cli.Form({.words = "convert IN -o OUT.ans|OUT.utf8ans|OUT.xb|OUT.bin|OUT.txt",
            .summary = "a picture handed on as DOS ANSI, UTF-8 ANSI, XBin, BIN or text"});
  cli.Form({.words = "--version"});
  cli.Epilogue(kCtrlAKeys);
  return cli;
}

// False when the file cannot be opened, with `out` left untouched. Binary mode keeps the bytes as
// they are. An empty file still gives true and an empty string: inserting nothing marks only
// `buffer` as failed, and its str() is simply empty.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

}  // namespace

int RunEditorCommand(const std::vector<std::string>& words, std::string_view version) {
  EditorWords w;
  const CommandLine cli = EditorCommandLine(w);
  std::vector<std::string> positionals;
  // A status here means that the command line was answered already, by the help text or a fault's
  // line. Without one, `w` is filled and `positionals` holds the remaining words.
  if (const std::optional<int> status = cli.Run(words, positionals, std::cout, std::cerr)) return *status;
  // Comes before the checks below, so `--version` prints its line even next to a stray word or an
  // option that lacks --script.
  if (w.version) {
    std::cout << "ansireel " << version << "\n";
    return 0;
  }
  // Prints the fault and returns the usage status, so that each check below is a single return.
  const auto refuse = [&cli](const std::string& problem) {
    std::cerr << cli.Fault(problem) << "\n";
    return kStatusUsage;
  };
  if (!positionals.empty()) return refuse("unknown command " + positionals[0]);
  // Asked before either run starts, so a bad mix of recording options is told while the terminal
  // is still in its normal state.
  if (const std::string problem = RecordingOptionsProblem(w.headless.recording); !problem.empty()) {
    return refuse(problem);
  }
  // Both belong to the headless run; the terminal has a speaker and an adapter of its own.
  if (!w.script_path && !w.speaker_log_path.empty()) return refuse("--speaker-log needs --script");
  if (!w.script_path && w.video_mode_given) return refuse("--video-mode needs --script");
  if (!w.script_path) {
    TerminalOptions terminal;
    // The shared options were parsed into `headless` because both runs know them; here they are
    // copied over for the terminal.
    terminal.recording = w.headless.recording;
    terminal.sound = w.sound;
    terminal.directory = w.headless.directory;
    terminal.charset = w.charset;
    terminal.colours = w.colours;
    terminal.font_folders = EditorFontFolders(w.font_folders);
    const ProgramEnd outcome = RunInTerminal(terminal);
    if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
    return outcome.status;
  }
  // The whole script is read before the run begins, so an unreadable one starts nothing. It counts
  // as a usage fault, status 2.
  if (!ReadFile(*w.script_path, w.headless.script_text)) {
    std::cerr << "ansireel: cannot read script " << PrintableText(*w.script_path) << ": " << std::strerror(errno)
              << "\n";
    return kStatusUsage;
  }
  w.headless.font_folders = EditorFontFolders(w.font_folders);
  // SIGHUP, SIGINT and SIGTERM end the run as a hang-up: both files
  // complete, 128 + the signal's number.
  w.headless.watch_signals = true;
  const HeadlessOutcome outcome = RunHeadless(w.headless);
  // The log is written after the run has ended, from what the outcome collected, whatever the
  // run's own status was.
  if (!w.speaker_log_path.empty()) {
    // Written whole, as every file the program writes: never through a
    // link, and a failure says its error number.
    const ProgramEnd end = Guarded([&] {
      WriteDump(w.speaker_log_path, outcome.speaker_log);
      return ProgramEnd{};
    });
    // A log that could not be written decides the exit status, even over that of a run ended by a
    // signal, such as 130 for SIGINT. The run's report is printed first so that neither message is
    // lost.
    if (end.status != 0) {
      if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
      std::cerr << end.report << "\n";
      return end.status;
    }
  }
  if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
  return outcome.status;
}

}  // namespace ansireel

// ansireel: a full-screen ANSI art editor for the 80 x 25 PC text screen.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/convert_command.h"
#include "app/font_command.h"
#include "app/fonts_option.h"
#include "app/headless_session.h"
#include "app/number_argument.h"
#include "app/play_command.h"
#include "app/render_command.h"
#include "app/sauce_command.h"
#include "app/terminal_session.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace {

constexpr const char* kUsage =
    "usage: ansireel [--no-sound] [--dir DIR] [--charset utf8|cp437] [--fonts DIR]... [RECORDING]\n"
    "                                        draw in this terminal\n"
    "       ansireel --script FILE [--dir DIR] [--speaker-log FILE] [--video-mode N] [--fonts DIR]...\n"
    "                      [RECORDING]\n"
    "                                        run a key script headless, with a virtual clock\n"
    "       ansireel play FILE... [--baud N] [--no-sound] [--loop] [--exit-at-end] [--charset utf8|cp437]\n"
    "                                        play ANSI files as the animations they are\n"
    "       ansireel play FILE... [--baud N] [--no-sound] --dump-at MS OUT... [--speaker-log LOG]\n"
    "                                        play them on a virtual clock, touching no terminal\n"
    "       ansireel sauce FILE [--title T] [--author A] [--group G] [--comment TEXT]... [--no-comments]\n"
    "                                        show a file's SAUCE record, or write it\n"
    "       ansireel render FILE -o OUT.png|OUT.gif|OUT.html|OUT.mp4|OUT.webm [--baud N] [--fps N] [--font PSF]\n"
    "                       [--9px] [--ice] [--canvas tall|screen] [--scale N] [--quiet] [--duration S]\n"
    "                       [--from T] [--to T] [--hold S] [--lossless] [--audio] [--no-sound]\n"
    "                                        a picture, an animation, a web page or a video of any ANSI file\n"
    "       ansireel font FONTFILE [--index N | --name NAME] [--outline-style N] [--charset utf8|cp437]\n"
    "                     [--width W] [--justify left|center|right] [--colour FG,BG] [-o OUT.ans] TEXT...\n"
    "       ansireel font FONTFILE --list\n"
    "                                        text in a TheDraw font, or the fonts of a file\n"
    "       ansireel convert IN -o OUT.ans|OUT.utf8ans|OUT.xb|OUT.bin|OUT.txt [--animation] [--utf8]\n"
    "                        [--truecolor] [--music bananacom|none] [--music-prefix M|N|'|']\n"
    "                                        a picture handed on as DOS ANSI, UTF-8 ANSI, XBin, BIN or text\n"
    "       ansireel --version\n"
    "       ansireel --help                  this text (ansireel play|render|sauce|font --help: a command's own)\n"
    "RECORDING: --continue NAME (carry on NAME.ANS) or --open PICTURE (start from it), and\n"
    "           --title T --author A --group G --comment TEXT... (a SAUCE record at exit)\n"
    "\n"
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
    "Any other key after Ctrl-A is dropped.\n";

int Usage(const char* problem) {
  std::cerr << "ansireel: " << ansireel::PrintableText(problem) << "\n" << kUsage;
  return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

using ansireel::OptionTaken;

int Main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "play") return ansireel::RunPlayCommand({argv + 2, argv + argc});
  if (argc > 1 && std::string_view(argv[1]) == "sauce") return ansireel::SauceMain(argc - 1, argv + 1);
  if (argc > 1 && std::string_view(argv[1]) == "font") {
    return ansireel::RunFontCommand({argv + 2, argv + argc}, std::cout, std::cerr);
  }
  if (argc > 1 && std::string_view(argv[1]) == "convert") return ansireel::RunConvertCommand({argv + 2, argv + argc});
  if (argc > 1 && std::string_view(argv[1]) == "render") {
    const ansireel::RenderOutcome outcome = ansireel::RunRenderCommand({argv + 2, argv + argc});
    std::cerr << outcome.report << (outcome.report.empty() || outcome.report.back() == '\n' ? "" : "\n");
    return outcome.status;
  }
  std::string script_path;
  std::string speaker_log_path;
  ansireel::HeadlessOptions options;
  bool scripted = false;
  bool video_mode_given = false;
  bool sound = true;
  std::optional<ansireel::Charset> charset;
  std::vector<std::string> font_folders;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const OptionTaken taken = ansireel::TakeRecordingOption(argc, argv, i, options.recording);
    if (taken == OptionTaken::kMissingValue) return Usage((std::string(arg) + " needs a value").c_str());
    if (taken == OptionTaken::kTaken) continue;
    if (ansireel::TakeFontsOption(argc, argv, i, font_folders) == OptionTaken::kTaken) continue;
    if (arg == "--fonts") return Usage("--fonts needs a directory");
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "ansireel " << ANSIREEL_VERSION << "\n";
      return 0;
    } else if (arg == "--charset") {
      const char* v = value();
      charset = v ? ansireel::CharsetNamed(v) : std::nullopt;
      if (!charset) return Usage("--charset needs utf8 or cp437");
    } else if (arg == "--no-sound") {
      sound = false;
    } else if (arg == "--script") {
      const char* v = value();
      if (!v) return Usage("--script needs a file");
      script_path = v;
      scripted = true;
    } else if (arg == "--dir") {
      const char* v = value();
      if (!v) return Usage("--dir needs a directory");
      options.directory = v;
    } else if (arg == "--speaker-log") {
      const char* v = value();
      if (!v) return Usage("--speaker-log needs a file");
      speaker_log_path = v;
    } else if (arg == "--video-mode") {
      const char* v = value();
      const std::optional<long long> mode = v ? ansireel::NumberArgument(v, 0, 255) : std::nullopt;
      if (!mode) return Usage("--video-mode needs a number");
      options.video_mode = static_cast<int>(*mode);
      video_mode_given = true;
    } else {
      return Usage(("unknown argument " + std::string(arg)).c_str());
    }
  }
  if (const std::string problem = ansireel::RecordingOptionsProblem(options.recording); !problem.empty()) {
    return Usage(problem.c_str());
  }
  // Both belong to the headless run; the terminal has a speaker and an adapter of its own.
  if (!scripted && !speaker_log_path.empty()) return Usage("--speaker-log needs --script");
  if (!scripted && video_mode_given) return Usage("--video-mode needs --script");
  if (!scripted) {
    ansireel::TerminalOptions terminal;
    terminal.recording = options.recording;
    terminal.sound = sound;
    terminal.directory = options.directory;
    terminal.charset = charset;
    terminal.font_folders = ansireel::EditorFontFolders(font_folders);
    const ansireel::TerminalOutcome outcome = ansireel::RunInTerminal(terminal);
    if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
    return outcome.status;
  }
  if (!ReadFile(script_path, options.script_text)) {
    std::cerr << "ansireel: cannot read script " << ansireel::PrintableText(script_path) << ": " << std::strerror(errno) << "\n";
    return 2;
  }
  options.font_folders = ansireel::EditorFontFolders(font_folders);
  // SIGHUP, SIGINT and SIGTERM end the run as a hang-up: both files
  // complete, 128 + the signal's number.
  options.watch_signals = true;
  const ansireel::HeadlessOutcome outcome = ansireel::RunHeadless(options);
  if (!speaker_log_path.empty()) {
    // Written whole, as every file the program writes: never through a
    // link, and a failure says its error number.
    const ansireel::ProgramEnd end = ansireel::Guarded([&] {
      ansireel::WriteDump(speaker_log_path, outcome.speaker_log);
      return ansireel::ProgramEnd{};
    });
    if (end.status != 0) {
      if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
      std::cerr << end.report << "\n";
      return end.status;
    }
  }
  if (!outcome.report.empty()) std::cerr << outcome.report << "\n";
  return outcome.status;
}

}  // namespace

int main(int argc, char** argv) {
  const ansireel::ProgramEnd end = ansireel::Guarded([&] { return ansireel::ProgramEnd{Main(argc, argv), {}}; });
  if (!end.report.empty()) std::fputs((end.report + "\n").c_str(), stderr);
  return end.status;
}

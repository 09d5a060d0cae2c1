// ansireel: a full-screen ANSI art editor for the 80 x 25 PC text screen.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/convert_command.h"
#include "app/editor_command.h"
#include "app/font_command.h"
#include "app/play_command.h"
#include "app/render_command.h"
#include "app/sauce_command.h"
#include "system/program_end.h"

namespace {

int Render(const std::vector<std::string>& words) {
  const ansireel::ProgramEnd outcome = ansireel::RunRenderCommand(words);
  // A line end is added only when the report lacks one; the empty test comes first because back()
  // needs a character.
  if (!outcome.report.empty()) std::cerr << outcome.report << (outcome.report.back() == '\n' ? "" : "\n");
  return outcome.status;
}

// The words are copied behind a "sauce" entry standing in for the program's name, so SauceMain
// finds them from index 1 as on a command line. The pointers are taken only once args is complete,
// since growing it could move its strings, and they hold only while args lives.
int Sauce(const std::vector<std::string>& words) {
  std::vector<std::string> args = {"sauce"};
  args.insert(args.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ansireel::SauceMain(static_cast<int>(argv.size()), argv.data());
}

int Font(const std::vector<std::string>& words) { return ansireel::RunFontCommand(words, std::cout, std::cerr); }

// The commands, by the word after the program's name; any other word is
// the editor's own command line.
struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>& words);
};
constexpr Command kCommands[] = {
    {"play", ansireel::RunPlayCommand},
    {"render", Render},
    {"sauce", Sauce},
    {"font", Font},
    {"convert", ansireel::RunConvertCommand},
};

int Main(int argc, char** argv) {
  if (argc > 1) {
    for (const Command& command : kCommands) {
      // The match is exact, case included. The words passed on start after the command's own, so
      // "play" alone hands over an empty list.
      if (command.name == argv[1]) return command.run({argv + 2, argv + argc});
    }
  }
  return ansireel::RunEditorCommand({argv + 1, argv + argc}, ANSIREEL_VERSION);
}

}  // namespace

int main(int argc, char** argv) {
  const ansireel::ProgramEnd end = ansireel::Guarded([&] { return ansireel::ProgramEnd{Main(argc, argv), {}}; });
  if (!end.report.empty()) std::fputs((end.report + "\n").c_str(), stderr);
  return end.status;
}

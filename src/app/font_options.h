// The command line of `ansireel font`, parsed in one place:
//   ansireel font FONTFILE [--index N | --name NAME] [--outline-style N]
//                 [--charset utf8|cp437] [--width W] [--justify left|center|right]
//                 [--colour FG,BG] [-o OUT.ans [--title T] [--author A] [--group G]
//                 [--comment TEXT]...] TEXT...
//   ansireel font FONTFILE --list
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/recording_options.h"
#include "terminal/charset.h"

namespace ansireel {

enum class Justify { kLeft, kCenter, kRight };

inline constexpr int kFontDefaultWidth = 80;
inline constexpr int kFontWidestTerminal = 1000;

struct FontCommand {
  std::string fontFile;
  std::optional<int> index;
  std::optional<std::string> name;
  int outlineStyle = 0;
  std::optional<Charset> charset;  // unset: the locale's, which must be UTF-8
  int width = kFontDefaultWidth;
  Justify justify = Justify::kLeft;
  int foreground = 7;  // block and outline fonts' colours, PC order
  int background = 0;
  std::optional<std::string> output;  // -o: a DOS ANSI file
  SauceOptions sauce;
  bool list = false;
  bool help = false;
  std::string text;  // the TEXT words joined by single blanks
};

// The command line of `font`, its options taken into `command`.
CommandLine FontCommandLine(FontCommand& command);

// The command from its arguments (after "font"); nullopt with `problem`
// set for a usage error.
std::optional<FontCommand> ParseFontCommand(const std::vector<std::string>& args, std::string* problem);

}  // namespace ansireel

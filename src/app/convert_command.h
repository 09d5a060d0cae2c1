// `ansireel convert IN -o OUT`: a picture of any format handed on in the
// form another program takes, by OUT's extension:
//   .ans      compact DOS ANSI of the final picture, SAUCE record kept or made
//             (--animation: the replay itself, which still plays as it drew;
//             --music-prefix M|N|'|': the tunes' introducer a BBS wants)
//   .utf8ans  the same in UTF-8 for a modern terminal's `cat` (or --utf8 with
//             any name; --truecolor; --music bananacom|none), no SAUCE
//   .xb       XBin, compressed, with the palette and font in use
//   .bin      BIN pairs (a SAUCE record gives a width other than 80)
//   .txt      the characters, as NAME.TXT has them
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "formats/ansi_stream.h"
#include "formats/picture_format.h"

namespace ansireel {

enum class ConvertKind { kAnsi, kUtf8Ansi, kXBin, kBin, kText };

struct ConvertOptions {
  std::string input;
  std::string output;
  ConvertKind kind = ConvertKind::kAnsi;
  bool animation = false;
  bool truecolor = false;
  TuneHandling music = TuneHandling::kDrop;
  std::optional<char> music_prefix;
  std::optional<PictureFormat> format;
};

// What the command line says that the options take only once all are read.
struct ConvertChoices {
  bool utf8 = false;         // --utf8: UTF-8 ANSI whatever OUT's name
  bool music_given = false;  // --music, which only UTF-8 output takes
};

// The command line of `convert`, its options taken into `options` and
// `choices`.
CommandLine ConvertCommandLine(ConvertOptions& options, ConvertChoices& choices);

// `arguments` are those after "convert"; a usage problem as a string.
std::variant<ConvertOptions, std::string> ParseConvertArguments(const std::vector<std::string>& arguments);

// Runs the command; the exit status, messages on standard error.
int RunConvertCommand(const std::vector<std::string>& arguments);

}  // namespace ansireel

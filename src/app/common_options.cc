/*
 * Each function adds one option to the caller's CommandLine, with a taker that refers to the
 * caller's variable and writes it when the words are parsed. That variable must therefore live as
 * long as the CommandLine is used. The takers of a value read v[0] without a size check, relying
 * on the parser to hand over as many values as `values` names.
 */
#include "app/common_options.h"

#include "app/number_argument.h"

namespace ansireel {

void AddBaudOption(CommandLine& cli, int& baud, const std::string& what) {
  cli.Add({.name = "--baud",
           .values = "N",
           .help = what + "bits per second, 300 to 115200; 0 draws at once",
           .fallback = std::to_string(kDefaultBaud),
           .take =
               [&baud](const std::vector<std::string>& v) {
                 // A refused speed leaves `baud` as the caller set it. The result comes from
                 // has_value() and not from the number, since 0 is a speed the option accepts.
                 const std::optional<int> given = BaudArgument(v[0]);
                 if (given) baud = *given;
                 return given.has_value();
               },
           .problem = kBaudProblem});
}

void AddIceOption(CommandLine& cli, bool& ice_colours) {
  cli.Add({.name = "--ice",
           .help = "the blink bit as a bright background (a SAUCE iCE flag does it too)",
           .take = Set(ice_colours)});
}

void AddCharsetOption(CommandLine& cli, std::optional<Charset>& charset) {
  cli.Add({.name = "--charset",
           .values = "utf8|cp437",
           .help = "what the terminal speaks",
           .fallback = "the locale's, UTF-8",
           .take =
               [&charset](const std::vector<std::string>& v) {
                 // Assigned before it is checked, so a refused word empties `charset`. The false
                 // returned here is what marks the fault, not the empty value, which can equally
                 // mean that the option was not given.
                 charset = CharsetNamed(v[0]);
                 return charset.has_value();
               },
           .problem = "--charset needs utf8 or cp437"});
}

void AddColoursOption(CommandLine& cli, std::optional<ColourDepth>& colours) {
  cli.Add({.name = "--colours",
           .values = "16|256|truecolor",
           .help = "the 16 ANSI colours, the nearest of 256, or the VGA colours exactly",
           .fallback = "what COLORTERM, TERM or the terminal say",
           .take =
               [&colours](const std::vector<std::string>& v) {
                 colours = ColourDepthNamed(v[0]);
                 return colours.has_value();
               },
           .problem = "--colours needs 16, 256 or truecolor"});
}

void AddFormatOption(CommandLine& cli, std::optional<PictureFormat>& format) {
  cli.Add({.name = "--format",
           .values = "NAME",
           .help = std::string("read as this format: ") + kFormatNames,
           .fallback = "from the file",
           .take =
               [&format](const std::vector<std::string>& v) {
                 format = FormatNamed(v[0]);
                 return format.has_value();
               },
           .problem = std::string("--format needs one of ") + kFormatNames});
}

}  // namespace ansireel

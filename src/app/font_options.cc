/*
 * Turns the arguments after "font" into a checked FontCommand. FontCommandLine declares the
 * options, and the callbacks it registers write straight into the FontCommand it was handed, so
 * parsing fills the struct as a side effect. ParseFontCommand runs that parser, takes the file and
 * the text from the words left over, then applies the rules that involve more than one option. A
 * callback judges its own value alone; whatever depends on another option waits until parsing is
 * over, since options may come in either order.
 */
#include "app/font_options.h"

#include "app/common_options.h"
#include "app/number_argument.h"

namespace ansireel {

namespace {

// The match is exact and in lower case: "centre" gives kCenter, "Left" gives nullopt.
std::optional<Justify> JustifyNamed(const std::string& name) {
  if (name == "left") return Justify::kLeft;
  if (name == "center" || name == "centre") return Justify::kCenter;
  if (name == "right") return Justify::kRight;
  return std::nullopt;
}

// "FG,BG": 0 to 15, then 0 to 7.
bool ParseColours(const std::string& value, FontCommand& c) {
  // Both halves are checked before either is stored, so a refused value leaves the colours as they
  // were. "14,1" gives foreground 14 and background 1; "7" has no comma and fails; "1,2,3" splits
  // at the first comma, and "2,3" is then no whole number.
  const size_t comma = value.find(',');
  if (comma == std::string::npos) return false;
  const auto fg = NumberArgument(value.substr(0, comma), 0, 15);
  const auto bg = NumberArgument(value.substr(comma + 1), 0, 7);
  if (!fg || !bg || value[0] == '+' || value[comma + 1] == '+') return false;
  c.foreground = static_cast<int>(*fg);
  c.background = static_cast<int>(*bg);
  return true;
}

}  // namespace

// The callbacks hold references to `c` and its fields, so `c` must outlive the returned
// CommandLine and stay at the same address while it parses.
CommandLine FontCommandLine(FontCommand& c) {
  CommandLine cli("font",
                  "Draws TEXT in a TheDraw font: to standard output as ANSI for this terminal, or with -o as a\n"
                  "DOS ANSI file (code page 437, CR LF) that play, render and --open take.");
  cli.Add({.name = "--index",
           .values = "N",
           .help = "the file's font N, from 0, as --list numbers them",
           .fallback = "the first one that reads",
           .take =
               [&c](const std::vector<std::string>& v) {
                 const auto n = NumberArgument(v[0], 0, 9999);
                 if (!n || v[0][0] == '+') return false;
                 c.index = static_cast<int>(*n);
                 return true;
               },
           .problem = "--index needs a font's number, from 0"});
  cli.Add({.name = "--name",
           .values = "NAME",
           .help = "the file's font of this name, in any case",
           .take = Text(c.name)});
  cli.Add({.name = "--outline-style",
           .values = "N",
           .help = "an outline font's style, 0 to 18",
           .fallback = "0",
           .take =
               [&c](const std::vector<std::string>& v) {
                 const auto n = NumberArgument(v[0], 0, 18);
                 if (!n || v[0][0] == '+') return false;
                 c.outlineStyle = static_cast<int>(*n);
                 return true;
               },
           .problem = "--outline-style needs 0 to 18"});
  AddCharsetOption(cli, c.charset);
  cli.Add({.name = "--width",
           .values = "W",
           .help = "words wrapped at W columns, at most 80 for a file",
           .fallback = std::to_string(kFontDefaultWidth),
           .take =
               [&c](const std::vector<std::string>& v) {
                 // This bound is the terminal's. The tighter 80 columns for a file can't be tested
                 // here, because -o may still follow; ParseFontCommand does it at the end.
                 const auto n = NumberArgument(v[0], 1, kFontWidestTerminal);
                 if (!n || v[0][0] == '+') return false;
                 c.width = static_cast<int>(*n);
                 return true;
               },
           .problem = "--width needs a value from 1 to " + std::to_string(kFontWidestTerminal)});
  cli.Add({.name = "--justify",
           .values = "left|center|right",
           .help = "where each line stands within the width",
           .fallback = "left",
           .take =
               [&c](const std::vector<std::string>& v) {
                 // An unknown word leaves `justify` untouched, and the false return makes it a
                 // usage error.
                 const auto j = JustifyNamed(v[0]);
                 if (j) c.justify = *j;
                 return j.has_value();
               },
           .problem = "--justify needs left, center or right"});
  cli.Add({.name = "--colour",
           .values = "FG,BG",
           .help = "block and outline fonts' colours, 0 to 15 and 0 to 7",
           .fallback = "7,0",
           .take = [&c](const std::vector<std::string>& v) { return ParseColours(v[0], c); },
           .problem = "--colour needs FG,BG: 0 to 15, 0 to 7",
           .alias = "--color"});
  cli.Add({.name = "-o",
           .values = "OUT.ans",
           .help = "a DOS ANSI file rather than standard output",
           .take = Text(c.output)});
  AddSauceOptions(cli, c.sauce);
  cli.Add({.name = "--list", .help = "the file's fonts, one line each", .take = Set(c.list)});
  cli.Form({.words = "FONTFILE",
            .options = {"--index", "--name", "--outline-style", "--charset", "--width", "--justify", "--colour", "-o",
                        "--title", "--author", "--group", "--comment"},
            .summary = "TEXT... after the options: the text drawn in the font"});
  cli.Form({.words = "FONTFILE --list", .summary = "the fonts of a file"});
  cli.Epilogue("The SAUCE fields are for -o. A word after -- is text even when it starts with a dash.");
  return cli;
}

std::optional<FontCommand> ParseFontCommand(const std::vector<std::string>& args, std::string* problem) {
  FontCommand c;
  // Each refusal goes through here, so `problem` must point to a string; on success it is not
  // written.
  auto fail = [&](const std::string& why) -> std::optional<FontCommand> {
    *problem = why;
    return std::nullopt;
  };
  // `cli` writes into this very `c`, so the fields hold the options' values only once Parse has
  // run.
  const CommandLine cli = FontCommandLine(c);
  CommandLine::Parsed parsed = cli.Parse(args);
  // Help wins over the checks below, so a command with `help` set may have no font file or text; a
  // caller must look at `help` before using the rest.
  if (parsed.help) {
    c.help = true;
    return c;
  }
  if (parsed.problem) return fail(*parsed.problem);
  const std::vector<std::string>& words = parsed.positionals;
  if (words.empty()) return fail("font needs a font file");
  c.fontFile = words[0];
  // Word 0 is the font file, so the text starts at word 1 and a blank goes before each word from
  // the second on: FONTFILE HELLO WORLD gives "HELLO WORLD". A lone empty argument leaves the text
  // empty and is refused below as missing.
  for (size_t w = 1; w < words.size(); ++w) c.text += (w > 1 ? " " : "") + words[w];
  if (c.index && c.name) return fail("--index and --name cannot be given together");
  if (c.list && (!c.text.empty() || c.output)) return fail("--list takes no text and no -o");
  if (!c.list && c.text.empty()) return fail("font needs the text to draw");
  // A SAUCE record belongs to a file, so its fields are refused when the drawing goes to standard
  // output.
  if (c.sauce.WantsSauce() && !c.output) return fail("the SAUCE fields need -o OUT.ans");
  if (const std::string p = SauceOptionsProblem(c.sauce); !p.empty()) return fail(p);
  // 80 passes and 81 is refused with -o, while standard output may go up to kFontWidestTerminal.
  if (c.output && c.width > kFontDefaultWidth) return fail("an ANSI file is at most 80 columns wide (--width)");
  return c;
}

}  // namespace ansireel

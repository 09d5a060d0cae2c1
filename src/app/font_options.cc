#include "app/font_options.h"

#include "app/number_argument.h"

namespace ansireel {

namespace {

std::optional<Justify> JustifyNamed(const std::string& name) {
  if (name == "left") return Justify::kLeft;
  if (name == "center" || name == "centre") return Justify::kCenter;
  if (name == "right") return Justify::kRight;
  return std::nullopt;
}

// "FG,BG": 0 to 15, then 0 to 7.
bool ParseColours(const std::string& value, FontCommand& c) {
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

std::optional<FontCommand> ParseFontCommand(const std::vector<std::string>& args, std::string* problem) {
  FontCommand c;
  std::vector<std::string> words;
  // The SAUCE options are read by the editor's own taker, on an argv.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  const int argc = static_cast<int>(argv.size());
  auto fail = [&](const std::string& why) -> std::optional<FontCommand> {
    *problem = why;
    return std::nullopt;
  };
  bool options_end = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = args[static_cast<size_t>(i)];
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const OptionTaken sauce = TakeSauceOption(argc, argv.data(), i, c.sauce);
    if (sauce == OptionTaken::kMissingValue) return fail(arg + " needs a value");
    if (sauce == OptionTaken::kTaken) continue;
    if (arg == "--help" || arg == "-h") {
      c.help = true;
      return c;
    }
    if (arg == "--list") {
      c.list = true;
      continue;
    }
    if (i + 1 >= argc)
      return fail(arg == "-o" || arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown option " + arg);
    const std::string value = args[static_cast<size_t>(i + 1)];
    if (arg == "--index") {
      const auto n = NumberArgument(value, 0, 9999);
      if (!n || value[0] == '+') return fail("--index needs a font's number, from 0");
      c.index = static_cast<int>(*n);
    } else if (arg == "--name") {
      c.name = value;
    } else if (arg == "--outline-style") {
      const auto n = NumberArgument(value, 0, 18);
      if (!n || value[0] == '+') return fail("--outline-style needs 0 to 18");
      c.outlineStyle = static_cast<int>(*n);
    } else if (arg == "--charset") {
      c.charset = CharsetNamed(value);
      if (!c.charset) return fail("--charset needs utf8 or cp437");
    } else if (arg == "--width") {
      const auto n = NumberArgument(value, 1, kFontWidestTerminal);
      if (!n || value[0] == '+') return fail("--width needs 1 to " + std::to_string(kFontWidestTerminal));
      c.width = static_cast<int>(*n);
    } else if (arg == "--justify") {
      const auto j = JustifyNamed(value);
      if (!j) return fail("--justify needs left, center or right");
      c.justify = *j;
    } else if (arg == "--colour" || arg == "--color") {
      if (!ParseColours(value, c)) return fail("--colour needs FG,BG: 0 to 15, 0 to 7");
    } else if (arg == "-o") {
      c.output = value;
    } else {
      return fail("unknown option " + arg);
    }
    ++i;
  }
  if (words.empty()) return fail("font needs a font file");
  c.fontFile = words[0];
  for (size_t w = 1; w < words.size(); ++w) c.text += (w > 1 ? " " : "") + words[w];
  if (c.index && c.name) return fail("--index and --name cannot be given together");
  if (c.list && (!c.text.empty() || c.output)) return fail("--list takes no text and no -o");
  if (!c.list && c.text.empty()) return fail("font needs the text to draw");
  if (c.sauce.WantsSauce() && !c.output) return fail("the SAUCE fields need -o OUT.ans");
  if (const std::string p = SauceOptionsProblem(c.sauce); !p.empty()) return fail(p);
  if (c.output && c.width > kFontDefaultWidth) return fail("an ANSI file is at most 80 columns wide (--width)");
  return c;
}

}  // namespace ansireel

// One command's command line, declared once: every option with its values,
// its help line and its default. The parser, the usage lines and `--help`
// are all made from the declarations, so no option can be read without
// being shown, nor shown without being read.
//
//   CommandLine cli("convert", "Converts ...");            // the word after `ansireel`
//   cli.Add({.name = "--width", .values = "N", .help = "columns, 1 to 255", .fallback = "80",
//            .take = Number(options.width, 1, 255), .problem = "--width needs 1 to 255"});
//   cli.Add({.name = "--quiet", .help = "no progress line", .take = Set(options.quiet)});
//   AddBaudOption(cli, options.baud);                        // shared ones: common_options.h
//   cli.Form({.words = "FILE", .options = {"--width", "--quiet", "--baud"}, .summary = "..."});
//   std::vector<std::string> files;
//   if (const std::optional<int> status = cli.Run(words, files, std::cout, std::cerr)) return *status;
//   if (files.empty()) { std::cerr << cli.Fault("convert needs a file") << "\n"; return kStatusUsage; }
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ansireel {

// Takes an option's values (as many as its `values` names); false when they
// are not what the option needs.
using TakeValues = std::function<bool(const std::vector<std::string>& values)>;

struct Option {
  std::string name;      // "--baud", "-o"
  std::string values;    // the values' names, by spaces: "N", "MS OUT"; empty: a flag
  std::string help;      // one line of what it does
  std::string fallback;  // the default, as --help says it; empty: none said
  TakeValues take;
  std::string problem;   // the fault when its values are missing or refused; empty: "NAME needs a value (NAME VALUES)"
  bool repeats = false;  // it may be given again and again (usage shows "...")
  std::string alias;     // another spelling it answers to ("--color"); --help names it
};

// One usage line: the words before the options, and which options it shows
// (those in `required` without brackets).
struct UsageForm {
  std::string words;  // "FILE...", "--script FILE"
  std::vector<std::string> options;
  std::vector<std::string> required;
  std::string summary;  // one line under it
};

class CommandLine {
 public:
  // `command` is "play", "render", ...; empty for the editor itself.
  CommandLine(std::string command, std::string about);

  void Add(Option option);
  // The same options in several commands (the SAUCE fields) are added once
  // by a function both call.
  void Form(UsageForm form);
  // Text after the options in --help (keys, notes).
  void Epilogue(std::string text);

  struct Parsed {
    bool help = false;                     // --help or -h: print Help(), status 0
    std::optional<std::string> problem;    // a usage fault: print Fault(*problem), status 2
    std::vector<std::string> positionals;  // the words that are no option ("-" among them)
  };
  // Every word is an option (with its values), --help, or a positional; a
  // word that starts with '-' and is no option is a fault. After "--"
  // every word is a positional.
  Parsed Parse(const std::vector<std::string>& words) const;

  // The whole --help text: usage lines, what the command does, each option
  // with its default, the epilogue, and the manual page.
  std::string Help() const;
  // The usage error's one line: "ansireel: PROBLEM (see ansireel CMD --help)".
  std::string Fault(const std::string& problem) const;

  // Parse(), then --help to `out` or a fault's line to `err`: the status to
  // end with, or nullopt when the command goes on with `positionals`.
  std::optional<int> Run(const std::vector<std::string>& words, std::vector<std::string>& positionals,
                         std::ostream& out, std::ostream& err) const;

 private:
  const Option* Find(const std::string& name) const;
  std::string Usage(const UsageForm& form) const;

  std::string command_;
  std::string about_;
  std::vector<Option> options_;
  std::vector<UsageForm> forms_;
  std::string epilogue_;
};

inline constexpr int kStatusUsage = 2;

// Takers for the usual kinds of value.
TakeValues Set(bool& flag);    // a flag that turns something on
TakeValues Clear(bool& flag);  // a flag that turns something off (--no-sound)
TakeValues Text(std::string& into, bool allow_empty = true);
TakeValues Text(std::optional<std::string>& into);
TakeValues Texts(std::vector<std::string>& onto);
TakeValues Number(int& into, long long low, long long high);
// One of `names`; `choose` gets its index.
TakeValues Choice(std::vector<std::string> names, std::function<void(size_t)> choose);

}  // namespace ansireel

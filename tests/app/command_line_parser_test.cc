// The declared command line: options with their values, faults, and the
// help made from the declarations.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace ansireel {
namespace {

// Checks the command-line parser on one made-up command, demo, whose four options cover a flag, a
// bounded number, a free text and a repeatable pair. Declared ties each option to a field of a
// Taken, and Parse writes the values there through the options' take callbacks. A test therefore
// looks in two places: the returned Parsed for positionals, help and faults, and the Taken for
// values. The Taken must outlive the CommandLine, whose callbacks refer to it.
struct Taken {
  bool flag = false;
  // The same 7 is declared as --number's fallback, which the help prints as "(default 7)"; change
  // both together.
  int number = 7;
  std::string text;
  std::vector<std::string> pairs;
};

CommandLine Declared(Taken& t) {
  CommandLine cli("demo", "Does what demos do.");
  cli.Add({.name = "--flag", .help = "a flag", .take = Set(t.flag)});
  cli.Add({.name = "--number",
           .values = "N",
           .help = "a number, 1 to 9",
           .fallback = "7",
           .take = Number(t.number, 1, 9),
           .problem = "--number needs 1 to 9"});
  cli.Add({.name = "--text", .values = "T", .help = "a text", .take = Text(t.text)});
  cli.Add({.name = "--pair",
           .values = "A B",
           .help = "two words",
           .take =
               [&t](const std::vector<std::string>& v) {
                 // Both words of one --pair come in a single call, so "x y" is stored as "x+y".
                 // v[1] is read without a size check and relies on the parser having counted two
                 // values.
                 t.pairs.push_back(v[0] + "+" + v[1]);
                 return true;
               },
           .repeats = true});
  // The order here is the order in the usage line. A required option loses its brackets there, and
  // --text, not listed, does not appear in it.
  cli.Form(
      {.words = "FILE", .options = {"--flag", "--number", "--pair"}, .required = {"--number"}, .summary = "one form"});
  return cli;
}

TEST(CommandLineParser, TakesOptionsAnywhereAndTheRestInOrder) {
  Taken t;
  const CommandLine cli = Declared(t);
  const CommandLine::Parsed parsed =
      cli.Parse({"a", "--number", "3", "-", "--text", "--flag", "--pair", "x", "y", "--pair", "p", "q", "b"});
  ASSERT_FALSE(parsed.problem) << *parsed.problem;
  EXPECT_FALSE(parsed.help);
  // A lone dash is a positional, while -x before any -- is an unknown option.
  EXPECT_EQ(parsed.positionals, (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(t.number, 3);
  EXPECT_EQ(t.text, "--flag");  // a value is taken as it is, dash or not
  EXPECT_FALSE(t.flag);
  EXPECT_EQ(t.pairs, (std::vector<std::string>{"x+y", "p+q"}));
  // After --, every word is a positional, dash or not.
  Taken after;
  EXPECT_EQ(Declared(after).Parse({"a", "--", "--flag", "-x"}).positionals,
            (std::vector<std::string>{"a", "--flag", "-x"}));
  EXPECT_FALSE(after.flag);
}

TEST(CommandLineParser, FaultsNameTheOption) {
  // --number declares its own problem text, used alike for a missing, out-of-range (10 is one past
  // the top) or non-numeric value. --text and --pair declare none, so their sentence is built from
  // the option's name and values.
  const std::pair<std::vector<std::string>, std::string> kCases[] = {
      {{"--number"}, "--number needs 1 to 9"},
      {{"--number", "10"}, "--number needs 1 to 9"},
      {{"--number", "x"}, "--number needs 1 to 9"},
      {{"--text"}, "--text needs a value (--text T)"},
      {{"--pair", "one"}, "--pair needs 2 values (--pair A B)"},
      {{"--nothing"}, "unknown option --nothing"},
      {{"-x"}, "unknown option -x"},
  };
  for (const auto& [words, problem] : kCases) {
    Taken t;
    const CommandLine cli = Declared(t);
    const CommandLine::Parsed parsed = cli.Parse(words);
    ASSERT_TRUE(parsed.problem) << words[0];
    EXPECT_EQ(*parsed.problem, problem);
    EXPECT_EQ(cli.Fault(*parsed.problem), "ansireel: " + problem + " (see ansireel demo --help)");
  }
  Taken t;
  // Help is reported even though an unknown option follows it.
  EXPECT_TRUE(Declared(t).Parse({"x", "-h", "--bogus"}).help);
  // A word from the command line reaches the terminal with its control
  // codes escaped, never acted on.
  EXPECT_EQ(Declared(t).Fault("unknown option --\x1B]0;owned\x07"),
            "ansireel: unknown option --\\x1B]0;owned\\x07 (see ansireel demo --help)");
}

TEST(CommandLineParser, HelpIsMadeFromTheDeclarations) {
  Taken t;
  const std::string help = Declared(t).Help();
  // rfind with position 0 can match only at the start, so this compares the beginning of the help.
  EXPECT_EQ(help.rfind("usage: ansireel demo FILE [--flag] --number N [--pair A B]...\n"
                       "           one form\n\nDoes what demos do.\n\noptions:\n",
                       0),
            0u)
      << help;
  EXPECT_NE(help.find("\n  --number N              a number, 1 to 9 (default 7)\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --help, -h              this text\n"), std::string::npos) << help;
  EXPECT_NE(help.find("man ansireel"), std::string::npos);
}

}  // namespace
}  // namespace ansireel

/*
 * Turns a table of options into both the parser of a command's words and its usage and help text,
 * so the two agree. Options and forms are added first; Run then parses the words, and prints help
 * or a one-line fault, or hands the positional words back. Each option carries a callback that
 * checks its values and stores them through a reference to the caller's variable, so those
 * variables must outlive the parsing. The functions at the end build the common callbacks.
 */
#include "app/command_line.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "app/number_argument.h"
#include "system/printable_text.h"

namespace ansireel {
namespace {

// Usage lines wrap before this column, as a terminal of 120 shows them whole.
constexpr size_t kUsageWidth = 110;
// Where the help line of an option starts.
constexpr size_t kHelpColumn = 26;

// Splits at white space; the number of words in an option's values text is how many arguments
// Parse takes for it.
std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

CommandLine::CommandLine(std::string command, std::string about)
    : command_(std::move(command)), about_(std::move(about)) {}

void CommandLine::Add(Option option) { options_.push_back(std::move(option)); }

void CommandLine::Form(UsageForm form) { forms_.push_back(std::move(form)); }

void CommandLine::Epilogue(std::string text) { epilogue_ = std::move(text); }

// The first match wins. The pointer points into options_, so a later Add can invalidate it.
const Option* CommandLine::Find(const std::string& name) const {
  for (const Option& option : options_) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

// Callbacks run as their options are met, so variables already set stay set when a later word is a
// fault or asks for help.
CommandLine::Parsed CommandLine::Parse(const std::vector<std::string>& words) const {
  Parsed parsed;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") {
      parsed.positionals.insert(parsed.positionals.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                words.end());
      return parsed;
    }
    if (word == "--help" || word == "-h") {
      parsed.help = true;
      return parsed;
    }
    const Option* option = Find(word);
    if (!option) {
      // A lone "-" is a positional word, not an unknown option.
      if (word.size() > 1 && word[0] == '-') {
        parsed.problem = "unknown option " + word;
        return parsed;
      }
      parsed.positionals.push_back(word);
      continue;
    }
    const size_t count = WordsOf(option->values).size();
    std::vector<std::string> values;
    // Values are taken whatever they look like, even with a leading dash. With too few words left,
    // values stays short and the size test below stops take from running, which lets callbacks
    // read v[0] unchecked.
    if (i + count < words.size()) values.assign(words.begin() + i + 1, words.begin() + i + 1 + count);
    if (values.size() != count || !option->take(values)) {
      parsed.problem = option->problem;
      // An option without its own problem text gets one built from its values: with values "W H"
      // the fault reads "needs 2 values".
      if (parsed.problem->empty()) {
        parsed.problem = option->name +
                         (count == 1 ? " needs a value (" : " needs " + std::to_string(count) + " values (") +
                         option->name + " " + option->values + ")";
      }
      return parsed;
    }
    i += count;
  }
  return parsed;
}

// Pieces are never split: one that would pass the width starts a new line, indented to stand under
// the first piece.
std::string CommandLine::Usage(const UsageForm& form) const {
  const std::string start = "ansireel" + (command_.empty() ? "" : " " + command_);
  std::vector<std::string> pieces;
  if (!form.words.empty()) pieces.push_back(form.words);
  for (const std::string& name : form.options) {
    const Option* option = Find(name);
    // A name in the form that was never added is left out of the usage silently.
    if (!option) continue;
    std::string piece = option->name + (option->values.empty() ? "" : " " + option->values);
    const bool required = std::find(form.required.begin(), form.required.end(), name) != form.required.end();
    if (!required) piece = "[" + piece + "]";
    if (option->repeats) piece += "...";
    pieces.push_back(piece);
  }
  std::string out = start;
  size_t line_start = 0;
  for (const std::string& piece : pieces) {
    if (out.size() - line_start + 1 + piece.size() > kUsageWidth) {
      out += "\n";
      line_start = out.size();
      out += std::string(start.size() + 1, ' ') + piece;
    } else {
      out += " " + piece;
    }
  }
  return out;
}

std::string CommandLine::Help() const {
  std::string out;
  for (size_t i = 0; i < forms_.size(); ++i) {
    std::string usage = Usage(forms_[i]);
    for (size_t at = usage.find('\n'); at != std::string::npos; at = usage.find('\n', at + 1)) {
      // Seven spaces match the width of "usage: ", so continuation lines keep their alignment; a
      // full line of 110 then takes 117 columns.
      usage.insert(at + 1, 7, ' ');
    }
    out += (i == 0 ? "usage: " : "       ") + usage + "\n";
    if (!forms_[i].summary.empty()) out += std::string(7 + 4, ' ') + forms_[i].summary + "\n";
  }
  if (!about_.empty()) out += "\n" + about_ + "\n";
  if (!options_.empty()) out += "\noptions:\n";
  for (const Option& option : options_) {
    std::string left = "  " + option.name + (option.alias.empty() ? "" : ", " + option.alias) +
                       (option.values.empty() ? "" : " " + option.values);
    // Keeps at least two spaces before the help text. "  --colours 16|256|truecolor" is 28
    // characters, past column 26, so its help goes on the next line.
    left += left.size() + 1 < kHelpColumn ? std::string(kHelpColumn - left.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
    out += left + option.help + (option.fallback.empty() ? "" : " (default " + option.fallback + ")") + "\n";
  }
  out += std::string("  --help, -h") + std::string(kHelpColumn - 12, ' ') + "this text\n";
  if (!epilogue_.empty()) out += "\n" + epilogue_ + (epilogue_.back() == '\n' ? "" : "\n");
  out += "\nThe manual: man ansireel\n";
  return out;
}

// The problem can quote a word typed by the user, so it goes through PrintableText first.
std::string CommandLine::Fault(const std::string& problem) const {
  return "ansireel: " + PrintableText(problem) + " (see ansireel " + (command_.empty() ? "" : command_ + " ") + "--help)";
}

// A returned value is the exit status to finish with; nullopt means carry on, and only then is
// positionals written.
std::optional<int> CommandLine::Run(const std::vector<std::string>& words, std::vector<std::string>& positionals,
                                    std::ostream& out, std::ostream& err) const {
  Parsed parsed = Parse(words);
  if (parsed.help) {
    out << Help();
    return 0;
  }
  if (parsed.problem) {
    err << Fault(*parsed.problem) << "\n";
    return kStatusUsage;
  }
  positionals = std::move(parsed.positionals);
  return std::nullopt;
}

TakeValues Set(bool& flag) {
  // The assignment's own value, true, also tells Parse the option was accepted.
  return [&flag](const std::vector<std::string>&) { return flag = true; };
}

TakeValues Clear(bool& flag) {
  return [&flag](const std::vector<std::string>&) {
    flag = false;
    return true;
  };
}

TakeValues Text(std::string& into, bool allow_empty) {
  return [&into, allow_empty](const std::vector<std::string>& v) {
    if (!allow_empty && v[0].empty()) return false;
    into = v[0];
    return true;
  };
}

// An empty value is accepted here, and stays distinct from an option not given.
TakeValues Text(std::optional<std::string>& into) {
  return [&into](const std::vector<std::string>& v) {
    into = v[0];
    return true;
  };
}

TakeValues Texts(std::vector<std::string>& onto) {
  return [&onto](const std::vector<std::string>& v) {
    onto.push_back(v[0]);
    return true;
  };
}

// The range must lie within int, since the checked number is narrowed to it. A refused number
// leaves into unchanged.
TakeValues Number(int& into, long long low, long long high) {
  return [&into, low, high](const std::vector<std::string>& v) {
    const std::optional<long long> n = NumberArgument(v[0], low, high);
    if (n) into = static_cast<int>(*n);
    return n.has_value();
  };
}

// choose gets the position in names, so the order of names must match what the caller maps it to.
TakeValues Choice(std::vector<std::string> names, std::function<void(size_t)> choose) {
  return [names = std::move(names), choose = std::move(choose)](const std::vector<std::string>& v) {
    const auto at = std::find(names.begin(), names.end(), v[0]);
    if (at == names.end()) return false;
    choose(static_cast<size_t>(at - names.begin()));
    return true;
  };
}

}  // namespace ansireel

#include <gtest/gtest.h>

#include "terminal/terminal_host.h"

namespace ansireel {
namespace {

TEST(TerminalTraits, ColourAndTrueColourFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool colour;
    bool true_colour;
  };
  // clang-format off
  const Case cases[] = {
      {"xterm-256color", nullptr,     true,  false},
      {"xterm-kitty",    "truecolor", true,  true},
      {"tmux-256color",  "24bit",     true,  true},
      {"linux",          nullptr,     true,  false},
      {"screen",         "yes",       true,  false},
      {"vt100",          nullptr,     false, false},
      {"vte-256color",   nullptr,     true,  false},
      {"dumb",           nullptr,     false, false},
      {nullptr,          nullptr,     false, false},
      {"vt220",          "truecolor", true,  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TerminalTraits t = TraitsFromEnvironment(c.term, c.colorterm);
    EXPECT_EQ(t.colour, c.colour) << (c.term ? c.term : "(unset)");
    EXPECT_EQ(t.true_colour, c.true_colour) << (c.term ? c.term : "(unset)");
  }
}

}  // namespace
}  // namespace ansireel

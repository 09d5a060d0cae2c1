#include <gtest/gtest.h>

#include "terminal/charset.h"
#include "terminal/frame_renderer.h"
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

TEST(TerminalTraits, CharsetNamesAndCodesets) {
  EXPECT_EQ(CharsetNamed("utf8"), Charset::kUtf8);
  EXPECT_EQ(CharsetNamed("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetNamed("cp437"), Charset::kCp437);
  EXPECT_EQ(CharsetNamed("latin1"), std::nullopt);
  EXPECT_TRUE(IsUtf8Codeset("UTF-8"));
  EXPECT_TRUE(IsUtf8Codeset("utf8"));
  EXPECT_FALSE(IsUtf8Codeset("ANSI_X3.4-1968"));
  EXPECT_FALSE(IsUtf8Codeset("ISO-8859-1"));
}

// In code page 437 every cell is one byte; the codes a terminal would take
// as controls cannot be drawn there and show as "?".
TEST(TerminalTraits, GlyphBytesInEachCharset) {
  struct Case {
    uint8_t code;
    const char* utf8;
    const char* cp437;
  };
  // clang-format off
  const Case cases[] = {
      {'A',  "A",            "A"},
      {0xB0, "\u2591",       "\xB0"},
      {0xDB, "\u2588",       "\xDB"},
      {0x00, " ",            " "},
      {0xFF, " ",            "\xFF"},
      {0x01, "\u263A",       "?"},
      {0x1B, "\u2190",       "?"},
      {0x7F, "\u2302",       "?"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(FrameRenderer::GlyphBytes(c.code, false), c.utf8) << int{c.code};
    EXPECT_EQ(FrameRenderer::GlyphBytes(c.code, true), c.cp437) << int{c.code};
  }
}

}  // namespace
}  // namespace ansireel

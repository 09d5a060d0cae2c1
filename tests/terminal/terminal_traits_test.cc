/*
 * Holds tables of inputs with the results the terminal layer must give for them. They cover how
 * TERM and COLORTERM settle colour and its depth, which names stand for a charset, and which bytes
 * a character code is drawn with. The cases share no state, and each failure message names the
 * input it came from.
 */
#include <gtest/gtest.h>

#include "terminal/charset.h"
#include "terminal/frame_renderer.h"
#include "terminal/terminal_host.h"

namespace ansireel {
namespace {

// COLORTERM outranks TERM: "truecolor" or "24bit" gives true colour even to vt220, while another
// value such as "yes" changes nothing. Without it the depth comes from TERM, and an unset TERM,
// passed as null, means no colour.
TEST(TerminalTraits, ColourAndTrueColourFromTheEnvironment) {
  struct Case {
    const char* term;
    const char* colorterm;
    bool colour;
    ColourDepth colours;
  };
  constexpr ColourDepth k16 = ColourDepth::k16, k256 = ColourDepth::k256, kTrue = ColourDepth::kTrue;
  // clang-format off
  const Case cases[] = {
      {"xterm-256color", nullptr,     true,  k256},
      {"xterm-kitty",    "truecolor", true,  kTrue},
      {"tmux-256color",  "24bit",     true,  kTrue},
      {"linux",          nullptr,     true,  k16},
      {"screen",         "yes",       true,  k16},
      {"xterm",          nullptr,     true,  k16},
      {"xterm-direct",   nullptr,     true,  kTrue},
      {"vt100",          nullptr,     false, k16},
      {"vte-256color",   nullptr,     true,  k256},
      {"dumb",           nullptr,     false, k16},
      {nullptr,          nullptr,     false, k16},
      {"vt220",          "truecolor", true,  kTrue},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TerminalTraits t = TraitsFromEnvironment(c.term, c.colorterm);
    EXPECT_EQ(t.colour, c.colour) << (c.term ? c.term : "(unset)");
    EXPECT_EQ(t.colours, c.colours) << (c.term ? c.term : "(unset)");
  }
}

// An unknown charset name must give nullopt, not a default. ANSI_X3.4-1968 is what glibc calls
// plain ASCII in the C locale.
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
  // Codes 0x00 and 0xFF are both blank in UTF-8, but in code page 437 only 0x00 is replaced by a
  // space; 0xFF goes out as itself.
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
    // The code is widened to int because a uint8_t would print as a character.
    EXPECT_EQ(FrameRenderer::GlyphBytes(c.code, false), c.utf8) << int{c.code};
    EXPECT_EQ(FrameRenderer::GlyphBytes(c.code, true), c.cp437) << int{c.code};
  }
}

}  // namespace
}  // namespace ansireel

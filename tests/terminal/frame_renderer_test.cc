#include "terminal/frame_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "system/cp437.h"
#include "terminal/emulator.h"

namespace ansireel {
namespace {

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kVga[16] = {{0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
                          {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
                          {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
// The SGR colour index libvterm keeps for a PC colour (ANSI order, bright + 8).
int SgrIndex(int pc) {
  constexpr int kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kSwap[pc & 7] + (pc & 8);
}

// Every cell of the page as the emulator holds it, compared with the page;
// the first difference is reported.
::testing::AssertionResult ShowsPage(const Emulator& em, const TextScreen& page, bool true_colour,
                                     bool blink_visible = true) {
  for (int i = 0; i < kCellCount; ++i) {
    const int column = i % kColumns + 1;
    const int row = i / kColumns + 1;
    const Cell want = page.GetCell(i);
    const VTermScreenCell got = em.Cell(column, row);
    const char32_t shape = (want.character == 0 || want.character == 0xFF) ? U' ' : kCp437Unicode[want.character];
    const char32_t shown = got.chars[0] == 0 ? U' ' : got.chars[0];
    int fg = want.attribute & 15;
    const int bg = (want.attribute >> 4) & 7;
    if ((want.attribute & 0x80) && !blink_visible) fg = bg;
    bool colours_ok;
    if (true_colour) {
      colours_ok = VTERM_COLOR_IS_RGB(&got.fg) && VTERM_COLOR_IS_RGB(&got.bg) && got.fg.rgb.red == kVga[fg].r &&
                   got.fg.rgb.green == kVga[fg].g && got.fg.rgb.blue == kVga[fg].b && got.bg.rgb.red == kVga[bg].r &&
                   got.bg.rgb.green == kVga[bg].g && got.bg.rgb.blue == kVga[bg].b;
    } else {
      colours_ok = VTERM_COLOR_IS_INDEXED(&got.fg) && VTERM_COLOR_IS_INDEXED(&got.bg) &&
                   got.fg.indexed.idx == SgrIndex(fg) && got.bg.indexed.idx == SgrIndex(bg);
    }
    if (shown != shape || !colours_ok || got.attrs.bold || got.attrs.blink || got.width != 1) {
      return ::testing::AssertionFailure()
             << "cell " << column << "," << row << ": code " << int(want.character) << " attribute "
             << int(want.attribute) << " shows U+" << std::hex << uint32_t(shown);
    }
  }
  return ::testing::AssertionSuccess();
}

// All 256 characters and all 256 attributes, scattered over the page.
Display BusyPage() {
  Display d;
  for (int i = 0; i < kCellCount; ++i) {
    d.screen.PutCell(i, static_cast<uint8_t>(i * 7), static_cast<uint8_t>((i * 13 + i / 80) & 0x7F));
  }
  d.cursor_column = 12;
  d.cursor_row = 7;
  return d;
}

TEST(TerminalRendering, FullPageInBothColourModes) {
  for (const bool true_colour : {false, true}) {
    FrameRenderer renderer(RendererOptions{true_colour, false});
    Emulator em(25, 80);
    const Display page = BusyPage();
    em.Feed(renderer.Frame(page, {80, 25}, true));
    EXPECT_TRUE(ShowsPage(em, page.screen, true_colour)) << (true_colour ? "24-bit" : "16 colours");
    EXPECT_EQ(em.Cursor().row, 6);
    EXPECT_EQ(em.Cursor().col, 11);
  }
}

TEST(TerminalRendering, SmallChangesSendOnlyThoseCells) {
  FrameRenderer renderer(RendererOptions{false, true});
  Emulator em(25, 80);
  Display page = BusyPage();
  em.Feed(renderer.Frame(page, {80, 25}, true));
  EXPECT_EQ(renderer.Frame(page, {80, 25}, true), "") << "nothing changed, nothing sent";

  // A typed character, the cursor one on, the column on the status line.
  page.screen.PutCell(CellIndexOf(12, 7), 'H', 0x1C);
  page.screen.PutCell(CellIndexOf(31, 24), '3', 0x07);
  page.cursor_column = 13;
  const std::string frame = renderer.Frame(page, {80, 25}, true);
  em.Feed(frame);
  EXPECT_TRUE(ShowsPage(em, page.screen, false));
  EXPECT_EQ(em.Cursor().col, 12);
  EXPECT_LE(frame.size(), 64u) << frame;
  EXPECT_EQ(frame.substr(0, 8), "\x1B[?2026h");

  // A whole row rewritten in one colour: one colour change, not eighty.
  for (int c = 1; c <= 80; ++c) page.screen.PutCell(CellIndexOf(c, 3), 0xC4, 0x1E);
  const std::string row_frame = renderer.Frame(page, {80, 25}, true);
  em.Feed(row_frame);
  EXPECT_TRUE(ShowsPage(em, page.screen, false));
  size_t colour_changes = 0;
  for (size_t at = row_frame.find("m"); at != std::string::npos; at = row_frame.find("m", at + 1)) ++colour_changes;
  EXPECT_EQ(colour_changes, 1u) << row_frame;
}

TEST(TerminalRendering, BlinkingCellsAreDrawnByPhase) {
  FrameRenderer renderer;
  Emulator em(25, 80);
  Display page;
  page.screen.PutCell(0, 'B', 0x80 | 0x4E);  // blinking yellow on red
  em.Feed(renderer.Frame(page, {80, 25}, true));
  EXPECT_TRUE(ShowsPage(em, page.screen, false, true));
  em.Feed(renderer.Frame(page, {80, 25}, false));
  EXPECT_TRUE(ShowsPage(em, page.screen, false, false));
}

TEST(TerminalRendering, ResizeRedrawsAndTooSmallSaysSo) {
  FrameRenderer renderer;
  Emulator em(25, 80);
  const Display page = BusyPage();
  em.Feed(renderer.Frame(page, {80, 25}, true));

  // Smaller: the message, centred, and no page.
  em.Resize(20, 60);
  em.Feed(renderer.Frame(page, {60, 20}, true));
  std::string shown;
  for (int row = 1; row <= 20; ++row) {
    for (int c = 1; c <= 60; ++c) {
      const uint32_t ch = em.Cell(c, row).chars[0];
      shown += ch == 0 ? ' ' : static_cast<char>(ch);
    }
  }
  EXPECT_NE(shown.find("needs a terminal of at least 80 x 25"), std::string::npos) << shown;
  EXPECT_NE(shown.find("60 x 20"), std::string::npos) << shown;
  EXPECT_EQ(renderer.Frame(page, {60, 20}, true), "") << "the message is drawn once";

  // Larger: the page at the top left, the rest blank.
  em.Resize(30, 100);
  em.Feed(renderer.Frame(page, {100, 30}, true));
  EXPECT_TRUE(ShowsPage(em, page.screen, false));
  EXPECT_EQ(em.Cell(81, 1).chars[0], 0u);
  EXPECT_EQ(em.Cell(1, 26).chars[0], 0u);
}

TEST(TerminalRendering, IceColoursGiveBrightBackgrounds) {
  for (const bool true_colour : {false, true}) {
    FrameRenderer renderer(RendererOptions{true_colour, false, true});
    Emulator em(25, 80);
    Display page;
    page.screen.PutCell(0, 'I', 0xC9);  // the blink bit: bright red behind light blue
    // In either blink phase the cell stays as it is.
    em.Feed(renderer.Frame(page, {80, 25}, false));
    const VTermScreenCell cell = em.Cell(1, 1);
    EXPECT_EQ(cell.chars[0], U'I');
    EXPECT_FALSE(cell.attrs.blink);
    if (true_colour) {
      ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.bg));
      EXPECT_EQ(cell.bg.rgb.red, kVga[12].r);
      EXPECT_EQ(cell.bg.rgb.green, kVga[12].g);
    } else {
      ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg));
      EXPECT_EQ(cell.bg.indexed.idx, SgrIndex(12));
    }
  }
}

TEST(TerminalRendering, RowBelowThePageWhereThereIsRoom) {
  FrameRenderer renderer;
  Emulator em(30, 100);
  Display page = BusyPage();
  BelowPage below{"name.ans \xDB\xB0", 0x17};
  em.Feed(renderer.Frame(page, {100, 30}, true, &below));
  EXPECT_TRUE(ShowsPage(em, page.screen, false));
  EXPECT_EQ(EmulatorRow(em, 26, 100).substr(0, 13), "name.ans ??  ");
  EXPECT_EQ(em.Cell(10, 26).chars[0], U'\u2588');
  EXPECT_EQ(em.Cursor().row, 6) << "the cursor goes back to the page";
  EXPECT_EQ(renderer.Frame(page, {100, 30}, true, &below), "") << "unchanged, not sent again";
  below.codes = "other";
  const std::string frame = renderer.Frame(page, {100, 30}, true, &below);
  em.Feed(frame);
  EXPECT_EQ(EmulatorRow(em, 26, 100).substr(0, 12), "other       ");
  // Twenty-five rows leave no room for it.
  FrameRenderer small;
  EXPECT_EQ(small.Frame(page, {80, 25}, true, &below).find("other"), std::string::npos);
}

}  // namespace
}  // namespace ansireel

namespace ansireel {
namespace {

// What a cell's colours become at each depth: the VGA colours themselves,
// their nearest of the 256, or the 16 by number; a cell's exact colours
// where the depth can show them, else the attribute's colour.
TEST(TerminalRendering, ColoursAtEachDepth) {
  struct Case {
    const char* name;
    RendererOptions options;
    bool exact;
    const char* sgr;
  };
  const RendererOptions truecolour{.true_colour = true};
  const RendererOptions cube{.cube_256 = true};
  const RendererOptions sixteen{};
  // Brown on blue: VGA AA5500 on 0000AA; exact colours 123456 on FEDCBA.
  const Case kCases[] = {
      {"24-bit VGA", truecolour, false, "\x1B[38;2;170;85;0;48;2;0;0;170m"},
      {"24-bit exact", truecolour, true, "\x1B[38;2;18;52;86;48;2;254;220;186m"},
      {"256 VGA", cube, false, "\x1B[38;5;130;48;5;19m"},
      {"256 exact", cube, true, "\x1B[38;5;23;48;5;223m"},
      {"16 VGA", sixteen, false, "\x1B[33;44m"},
      {"16 exact", sixteen, true, "\x1B[33;44m"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FrameRenderer renderer(c.options);
    Display d;
    d.screen.Clear(0x07);
    d.screen.PutCell(CellIndexOf(5, 3), 'X', 0x16);
    if (c.exact) d.screen.PutExact(CellIndexOf(5, 3), CellRgb{0x123456, 0xFEDCBA});
    const std::string frame = renderer.Frame(d, {80, 25}, true);
    EXPECT_NE(frame.find(std::string(c.sgr) + "X"), std::string::npos) << frame.substr(0, 200);
    // A change of exact colours alone is a change of the cell.
    d.screen.PutExact(CellIndexOf(5, 3), CellRgb{0x000001, 0xFEDCBA});
    const std::string next = renderer.Frame(d, {80, 25}, true);
    EXPECT_EQ(next.find('X') != std::string::npos, c.options.depth() != ColourDepth::k16) << next;
  }
}

TEST(TerminalRendering, NearestOfThe256) {
  EXPECT_EQ(Nearest256(0x000000), 16);
  EXPECT_EQ(Nearest256(0xFFFFFF), 231);
  EXPECT_EQ(Nearest256(0xAA5500), 130);  // the VGA brown, not xterm's olive
  EXPECT_EQ(Nearest256(0x555555), 240);  // grey ramp: 0x58
  EXPECT_EQ(Nearest256(0x5F87AF), 67);
}

// A terminal one row short shows 24 rows, moving only when the cursor
// leaves them; elsewhere (the editor) it is too small.
TEST(TerminalRendering, TheTwentyFourRowViewFollowsTheCursor) {
  FrameRenderer renderer(RendererOptions{.short_view = true});
  Emulator em(24, 80);
  Display d = BusyPage();
  d.cursor_row = 25;
  em.Feed(renderer.Frame(d, {80, 24}, true));
  EXPECT_EQ(renderer.HiddenRow(), 1);
  EXPECT_EQ(em.Cursor().row, 23);
  d.cursor_row = 2;
  em.Feed(renderer.Frame(d, {80, 24}, true));
  EXPECT_EQ(renderer.HiddenRow(), 1) << "row 2 is in the view";
  d.cursor_row = 1;
  em.Feed(renderer.Frame(d, {80, 24}, true));
  EXPECT_EQ(renderer.HiddenRow(), 25);
  EXPECT_EQ(em.Cursor().row, 0);
  FrameRenderer editor{RendererOptions{}};
  EXPECT_FALSE(editor.Fits({80, 24}));
  EXPECT_NE(editor.Frame(d, {80, 24}, true).find("needs a terminal of at least 80 x 25"), std::string::npos);
}

// A picture's own palette reaches a 24-bit terminal; the sixteen-colour
// form stays the terminal's.
TEST(TerminalRendering, APicturesPaletteInTrueColour) {
  RendererOptions options{true, false};
  for (int i = 0; i < 16; ++i)
    options.palette[i] = ansireel::Rgb{static_cast<uint8_t>(i * 16), 0x12, static_cast<uint8_t>(255 - i)};
  FrameRenderer renderer(options);
  Emulator em(25, 80);
  Display page;
  page.screen.PutCell(0, 'A', 0x3C);
  em.Feed(renderer.Frame(page, {80, 25}, true));
  const VTermScreenCell cell = em.Cell(1, 1);
  ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg) && VTERM_COLOR_IS_RGB(&cell.bg));
  EXPECT_EQ(cell.fg.rgb.red, 12 * 16);
  EXPECT_EQ(cell.fg.rgb.blue, 255 - 12);
  EXPECT_EQ(cell.bg.rgb.red, 3 * 16);
}

}  // namespace
}  // namespace ansireel

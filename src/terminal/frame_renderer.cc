/*
 * Produces the bytes that take a terminal from what it last showed to what it should show now.
 * Frame compares the cells with shown_ and shown_rgb_ and draws those that differ; DrawCell,
 * MoveTo and SetColours share a model of the terminal's cursor and pen, so a position or colour
 * already in force is not sent again. The model holds only while the returned strings reach the
 * terminal complete and in order, with nothing else writing there in between.
 */
#include "terminal/frame_renderer.h"

#include <algorithm>
#include <vector>

#include "pc/attribute_colours.h"
#include "pc/colour_order.h"
#include "system/cp437.h"

namespace ansireel {

namespace {

// DECSCUSR cursor styles.
constexpr int kCursorHiddenState = 0;
constexpr int kCursorBlinkingBlock = 1;
constexpr int kCursorBlinkingUnderline = 3;

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// The attribute as drawn, in the blink phase and colours given: the drawn
// colours as an attribute again, so that a cell drawn alike is not drawn
// twice.
uint8_t DrawnAttribute(uint8_t attribute, bool blink_visible, bool ice_colours) {
  const CellColours colours = ColoursOfAttribute(attribute, blink_visible, ice_colours);
  return static_cast<uint8_t>(colours.background << 4 | colours.foreground);
}

}  // namespace

FrameRenderer::FrameRenderer(RendererOptions options) { set_options(options); }

void FrameRenderer::set_options(const RendererOptions& options) {
  options_ = options;
  // All 256 glyphs are worked out here, so drawing a cell is a table lookup. New options can
  // change the look of any cell, hence the invalidation after it.
  for (int code = 0; code < 256; ++code) glyphs_[code] = GlyphBytes(static_cast<uint8_t>(code), options.cp437);
  Invalidate();
}

std::string FrameRenderer::GlyphBytes(uint8_t code, bool cp437) {
  if (!cp437) return Cp437ToUtf8(code);
  if (code == 0) return " ";
  if (code < 0x20 || code == 0x7F) return "?";
  return std::string(1, static_cast<char>(code));
}

std::string FrameRenderer::TooSmallMessage(TerminalSize size) {
  return "ansireel needs a terminal of at least 80 x 25; this one is " + std::to_string(size.columns) + " x " +
         std::to_string(size.rows);
}

std::string FrameRenderer::GrowHint() {
  return "Make the window larger (drag its corner, or start xterm -geometry 80x25), or press q to leave.";
}

bool FrameRenderer::Fits(TerminalSize size) const {
  return size.columns >= kColumns && (size.rows >= kRows || (options_.short_view && size.rows == kRows - 1));
}

std::string FrameRenderer::Frame(const Display& display, TerminalSize size, bool blink_visible,
                                 const BelowPage* below) {
  std::string out;
  if (!Fits(size)) {
    // The message goes out again only when the size changes or the flag has been cleared. Clearing
    // valid_ below makes the next frame that fits a full one.
    if (!too_small_shown_ || size != size_) DrawTooSmall(out, size);
    size_ = size;
    valid_ = false;
  } else {
    // The 24-row view moves only when the cursor leaves it.
    const bool view = size.rows < kRows;
    int top = view ? view_top_ : 0;
    // Cursor rows count from 1 and the view holds 24 of them. With top 0, rows 1 to 24 show, and a
    // cursor on row 25 sets top to 1; it goes back to 0 only when the cursor reaches row 1.
    if (view && display.cursor_row - 1 < top) top = std::max(0, display.cursor_row - 1);
    if (view && display.cursor_row > top + kRows - 1) top = 1;
    const bool full = !valid_ || size != size_ || too_small_shown_ || view != view_ || top != view_top_;
    view_ = view;
    view_top_ = top;
    if (full) {
      out += "\x1B[0m\x1B[2J";
      pen_ = Pen{};
      // Column 0 stands for an unknown position, so the next MoveTo sends a full one.
      at_column_ = at_row_ = 0;
      too_small_shown_ = false;
      size_ = size;
      valid_ = true;
    }
    const auto& page = display.screen.page();
    const bool exact_shown = options_.depth() != ColourDepth::k16 && !display.screen.exact().empty();
    const int first = top * kColumns;
    const int last = view ? first + (kRows - 1) * kColumns : kCellCount;
    for (int i = first; i < last; ++i) {
      const uint8_t character = page[2 * i];
      const uint8_t stored = page[2 * i + 1];
      const uint8_t attribute = DrawnAttribute(stored, blink_visible, options_.ice_colours);
      // The key holds what is drawn, not what is stored: character 0x41 in drawn attribute 0x1F
      // gives 0x1F41. A change of blink phase thus redraws just the cells whose drawn colours
      // change.
      const auto key = static_cast<uint16_t>(character | attribute << 8);
      const CellRgb rgb = exact_shown ? display.screen.GetExact(i) : CellRgb{};
      if (!full && shown_[i] == key && shown_rgb_[i] == rgb) continue;
      shown_[i] = key;
      shown_rgb_[i] = rgb;
      // With ice colours the high four bits are all background, so 0x9F gives 9; otherwise the top
      // bit is masked off and it gives 1.
      const DrawColour background{(attribute >> 4) & (options_.ice_colours ? 15 : 7), rgb.background,
                                  rgb.background != kAttributeColour};
      // A blinking cell in its off phase is its background alone.
      const bool blinked_off = (stored & 0x80) && !options_.ice_colours && !blink_visible;
      // Taking over the whole background value, its RGB included, hides the glyph even where the
      // cell has exact colours.
      const DrawColour foreground =
          blinked_off ? background : DrawColour{attribute & 0x0F, rgb.foreground, rgb.foreground != kAttributeColour};
      DrawCell(out, i - first, character, foreground, background);
    }
    if (below && size.rows > kRows && (full || !(*below == below_shown_))) DrawBelowPage(out, *below);
    if (full && !below) below_shown_ = BelowPage{};
    // Comes last, because drawing cells leaves the terminal's cursor wherever the last one ended.
    DrawCursor(out, display);
  }
  if (out.empty() || !options_.synchronized) return out;
  // Mode 2026 is the synchronized update: a terminal that knows it shows the frame in one step. An
  // unchanged frame returned above stays empty, without this wrapping.
  return "\x1B[?2026h" + out + "\x1B[?2026l";
}

void FrameRenderer::DrawCell(std::string& out, int index, uint8_t character, DrawColour foreground,
                             DrawColour background) {
  // Terminal positions count from 1: at 80 columns, index 81 is column 2 of row 2.
  MoveTo(out, index % kColumns + 1, index / kColumns + 1);
  SetColours(out, foreground, background);
  out += glyphs_[character];
  // Terminals hold the wrap after the last column; where the cursor then
  // is depends on the terminal, so it counts as unknown.
  at_column_ = at_column_ == kColumns ? 0 : at_column_ + 1;
}

// Sends the shortest move it knows. From column 5, column 4 takes a backspace, column 6 "ESC[C"
// and column 9 "ESC[4C"; another row, a longer way back or an unknown position takes a full
// position.
void FrameRenderer::MoveTo(std::string& out, int column, int row) {
  if (at_column_ == column && at_row_ == row) return;
  if (at_column_ != 0 && at_row_ == row && column == at_column_ - 1) {
    out += '\b';  // one back, as after drawing the cell under the cursor
  } else if (at_column_ != 0 && at_row_ == row && column > at_column_) {
    // CUF: cursor forward, shorter than a full position.
    out += "\x1B[";
    if (column - at_column_ > 1) AppendNumber(out, column - at_column_);
    out += 'C';
  } else {
    // CUP: cursor position.
    out += "\x1B[";
    AppendNumber(out, row);
    if (column > 1) {
      out += ';';
      AppendNumber(out, column);
    }
    out += 'H';
  }
  at_column_ = column;
  at_row_ = row;
}

void FrameRenderer::SetColours(std::string& out, DrawColour foreground, DrawColour background) {
  // An unknown pen sends both colours; otherwise just the changed one goes out, and two changes
  // share one sequence.
  const bool fg = !pen_.known || foreground != pen_.foreground;
  const bool bg = !pen_.known || background != pen_.background;
  if (!fg && !bg) return;
  out += "\x1B[";
  if (fg) AppendSgrColour(out, foreground, /*background=*/false, options_.depth(), options_.palette);
  if (bg) {
    if (fg) out += ';';
    AppendSgrColour(out, background, /*background=*/true, options_.depth(), options_.palette);
  }
  out += 'm';
  pen_ = Pen{true, foreground, background};
}

void FrameRenderer::DrawBelowPage(std::string& out, const BelowPage& below) {
  std::string codes = below.codes.substr(0, kColumns);
  // Cut and then padded to the full width, so a shorter line leaves nothing of the one before it.
  codes.resize(kColumns, ' ');
  at_column_ = 0;
  MoveTo(out, 1, kRows + 1);
  SetColours(out, DrawColour{below.attribute & 0x0F}, DrawColour{(below.attribute >> 4) & 7});
  for (const char code : codes) out += glyphs_[static_cast<uint8_t>(code)];
  at_column_ = 0;  // the wrap after column 80 is pending
  below_shown_ = below;
}

void FrameRenderer::DrawCursor(std::string& out, const Display& display) {
  int state = kCursorHiddenState;
  if (!display.CursorHidden() && display.cursor_shape_start <= display.cursor_shape_end) {
    const int lines = display.cursor_shape_end - display.cursor_shape_start + 1;
    state = lines >= 4 ? kCursorBlinkingBlock : kCursorBlinkingUnderline;
  }
  if (state == kCursorHiddenState) {
    if (cursor_state_ != kCursorHiddenState) out += "\x1B[?25l";
    cursor_state_ = state;
    return;
  }
  // Needed even when the style is unchanged, as drawing may have moved the cursor. With the view's
  // top at 1, page row 25 lands on terminal row 24.
  MoveTo(out, display.cursor_column, display.cursor_row - view_top_);
  if (cursor_state_ != state) {
    // DECSCUSR: cursor style.
    out += "\x1B[";
    AppendNumber(out, state);
    out += " q";
    out += "\x1B[?25h";
    cursor_state_ = state;
  }
}

void FrameRenderer::DrawTooSmall(std::string& out, TerminalSize size) {
  out += "\x1B[0m\x1B[2J\x1B[?25l";
  cursor_state_ = kCursorHiddenState;
  pen_ = Pen{};
  at_column_ = at_row_ = 0;
  too_small_shown_ = true;
  // The message in as many lines as the width needs, centred, and the way
  // out under it.
  const int width = std::max(1, size.columns);
  const std::vector<std::string> lines = WrappedLines(TooSmallMessage(size), width);
  // Two lines in 10 rows start at row 5. The lower bound of 1 keeps the start on the screen when
  // the message is taller than it; lines past the last row are dropped by the loop below.
  const int first_row = std::max(1, (size.rows - static_cast<int>(lines.size())) / 2 + 1);
  std::vector<std::string> shown = lines;
  shown.emplace_back();
  for (const std::string& line : WrappedLines(GrowHint(), width)) shown.push_back(line);
  for (size_t k = 0; k < shown.size() && first_row + static_cast<int>(k) <= std::max(1, size.rows); ++k) {
    const int column = std::max(1, (width - static_cast<int>(shown[k].size())) / 2 + 1);
    out += "\x1B[" + std::to_string(first_row + static_cast<int>(k)) + ";" + std::to_string(column) + "H";
    out += shown[k];
  }
}

// Fills lines word by word, breaking at spaces. The width must be at least 1, which DrawTooSmall
// sees to: with 0 the splitting loop would remove nothing and never end.
std::vector<std::string> FrameRenderer::WrappedLines(const std::string& message, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < message.size()) {
    size_t next = message.find(' ', i);
    if (next == std::string::npos) next = message.size();
    std::string word = message.substr(i, next - i);
    i = next + 1;
    // The 1 is the joining space: a line of 5 and a word of 4 just fit a width of 10.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    // Splits a word longer than a line: 9 characters at width 4 give two full lines, and the last
    // character starts the next.
    while (static_cast<int>(line.size()) > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace ansireel

// Turns the PC's display (text page, hardware cursor and its shape) into
// the bytes that make a terminal show it. Only the cells that changed since
// the last frame are sent, colours only where they change; the caller writes
// each frame with one write.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/colour_order.h"
#include "pc/display.h"
#include "terminal/terminal_colours.h"

namespace ansireel {

struct RendererOptions {
  bool true_colour = false;   // the VGA palette as 24-bit colour, else the 16 SGR colours
  bool synchronized = false;  // frames inside CSI ? 2026 h ... l
  bool ice_colours = false;   // the blink bit is a bright background, nothing blinks
  bool cp437 = false;         // the code page 437 bytes themselves, else UTF-8
  bool cube_256 = false;      // without true colour: the nearest of the 256-colour palette
  // A terminal one row short of the page shows 24 rows of it, following
  // the cursor (the player); else it is too small.
  bool short_view = false;
  // The sixteen colours 24-bit and 256-colour terminals draw: VGA's, or a
  // picture's own; a terminal of 16 shows its own sixteen.
  std::array<Rgb, 16> palette = VgaColours();
  ColourDepth depth() const {
    return true_colour ? ColourDepth::kTrue : cube_256 ? ColourDepth::k256 : ColourDepth::k16;
  }
  static std::array<Rgb, 16> VgaColours() {
    std::array<Rgb, 16> vga{};
    for (int i = 0; i < 16; ++i) vga[i] = kVgaPalette[i];
    return vga;
  }
};

// A row of text under the page (row 26), where the terminal has one:
// code page 437 codes in one attribute, cut or padded to 80 columns.
struct BelowPage {
  std::string codes;
  uint8_t attribute = 0x07;
  bool operator==(const BelowPage&) const = default;
};

struct TerminalSize {
  int columns = 80;
  int rows = 25;
  bool operator==(const TerminalSize&) const = default;
};

class FrameRenderer {
 public:
  explicit FrameRenderer(RendererOptions options = {});

  void set_options(const RendererOptions& options);
  // The terminal's contents are unknown (start, resize, after a stop):
  // the next frame clears and draws everything.
  void Invalidate() {
    valid_ = false;
    cursor_state_ = -1;
  }

  // The bytes of the next frame; empty when the terminal already shows it.
  // `blink_visible` is the phase of blinking cells: off draws them as their
  // background colour alone.
  std::string Frame(const Display& display, TerminalSize size, bool blink_visible, const BelowPage* below = nullptr);

  // Said in place of the page when the terminal is smaller than 80 x 25.
  static std::string TooSmallMessage(TerminalSize size);
  // Said under it: how to get the page.
  static std::string GrowHint();
  // The row of the page the 24-row view leaves out (1 or 25); 0 when the
  // whole page is shown.
  int HiddenRow() const { return view_ ? (view_top_ == 0 ? kRows : 1) : 0; }
  // Whether the terminal can show the page (in the 24-row view, if allowed).
  bool Fits(TerminalSize size) const;
  // The bytes that draw a code page 437 character: its UTF-8 shape, or in
  // code page 437 the byte itself, but for the codes a terminal takes as
  // controls (0 to 31 and 127), which cannot be drawn there.
  static std::string GlyphBytes(uint8_t code, bool cp437);

 private:
  struct Pen {
    bool known = false;
    DrawColour foreground;
    DrawColour background;
  };
  void DrawCell(std::string& out, int index, uint8_t character, DrawColour foreground, DrawColour background);
  void MoveTo(std::string& out, int column, int row);
  void SetColours(std::string& out, DrawColour foreground, DrawColour background);
  void DrawTooSmall(std::string& out, TerminalSize size);
  static std::vector<std::string> WrappedLines(const std::string& message, int width);
  void DrawCursor(std::string& out, const Display& display);
  void DrawBelowPage(std::string& out, const BelowPage& below);

  RendererOptions options_;
  bool valid_ = false;
  TerminalSize size_;
  bool too_small_shown_ = false;
  // What the terminal shows: each cell as character and the attribute drawn
  // (after the blink phase), the pen, the terminal cursor.
  std::array<uint16_t, kCellCount> shown_{};
  std::array<CellRgb, kCellCount> shown_rgb_{};  // the exact colours drawn, where the depth shows them
  bool view_ = false;                            // the 24-row view is shown
  int view_top_ = 0;                             // its first row, 0-based: 0 or 1
  std::array<std::string, 256> glyphs_;
  Pen pen_;
  int at_column_ = 0;  // 0: unknown (a wrap may be pending)
  int at_row_ = 0;
  int cursor_state_ = -1;  // DECSCUSR style shown; 0 hidden; -1 unknown
  BelowPage below_shown_;
};

}  // namespace ansireel

// The console device "CON": a PC-style ANSI driver that paints the bytes it
// is given into the text page at the hardware cursor.
//
// Unlike a VT terminal it wraps at once: a character written in column 80
// moves the cursor to column 1 of the next row, and one written in the last
// cell of the page scrolls the page up immediately. The same driver replays
// .ANS files.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ansi_parser.h"
#include "platform/display.h"

namespace ansireel {

class ConsoleDriver final : private AnsiEvents {
 public:
  explicit ConsoleDriver(Display& display) : display_(display), parser_(*this) {}

  void Write(std::string_view bytes) { parser_.Feed(bytes); }
  void Write(uint8_t byte) { parser_.Feed(byte); }

  // The attribute the next character is drawn in.
  uint8_t Attribute() const;
  // Back to light grey on black, no sequence half read.
  void Reset();
  // Drops a sequence half read and keeps the colours, so that a stream cut
  // off inside one does not swallow what the next writer sends.
  void DropPartialSequence() { parser_.Reset(); }

  // Files from the scene, as a BBS terminal showed them: stray and
  // unterminated tunes end where the music stops (see AnsiParser) and
  // ESC[nM, with a number, deletes n rows; the erase forms with a number
  // (ESC[1K, ESC[2K, ESC[0J, ESC[1J), 256 and 24-bit colours (kept as the
  // cells' exact colours, the attribute holding the nearest VGA colour),
  // scroll regions (ESC[t;br) with ESC[nL and ESC[nM inside them. Off, the
  // console is DOS's own, as the editor draws with it.
  void set_bbs_terminal(bool on) { parser_.set_bbs_tunes(on); }
  // Each LF as CR LF, for files whose line ends lost their CR.
  void set_unix_line_ends(bool on) { unix_line_ends_ = on; }
  // Rows that scroll in at the bottom come in blank in light grey on black
  // rather than in the current colour (a canvas that never scrolls has no
  // scrolled-in rows to colour).
  void set_blank_new_rows(bool on) { blank_new_rows_ = on; }
  // The colours exactly, beside Attribute()'s nearest sixteen.
  CellRgb Pen() const;
  // The stream has ended: a tune left open ends here (BBS terminal).
  void Finish() { parser_.Finish(); }

  // Called with each ANSI music string met in the stream (replay plays it).
  std::function<void(std::string_view)> on_music;
  // Called with the page just before it scrolls up, its top row about to
  // go (a tall picture keeps the rows that scroll away).
  std::function<void(const TextScreen&)> before_scroll;
  // Called when ESC[2J clears the page (a tall picture starts again).
  std::function<void()> on_clear_screen;

 private:
  void Text(uint8_t byte) override;
  void Csi(const CsiSequence& seq) override;
  void Music(std::string_view tune) override;

  void Draw(uint8_t character);
  void LineFeed();
  void SelectGraphicRendition(const CsiSequence& seq);
  void MoveTo(int column, int row);
  void ScrollRegionUp();
  // The rules of a BBS terminal that DOS's console does not have; false
  // for a sequence they leave to it.
  bool SceneCsi(const CsiSequence& seq);
  void SetExactColours(const CsiSequence& seq);
  void SetScrollRegion(const CsiSequence& seq);
  bool InScrollRegion() const {
    return display_.cursor_row >= region_top_ && display_.cursor_row <= region_bottom_;
  }
  // Cells first to last (inclusive) blanked in the pen's colours.
  void Erase(int first, int last);

  Display& display_;
  AnsiParser parser_;
  // SGR state, colours in ANSI order.
  int foreground_ = 7;
  int background_ = 0;
  bool bright_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  uint32_t foreground_rgb_ = kAttributeColour;
  uint32_t background_rgb_ = kAttributeColour;
  bool unix_line_ends_ = false;
  bool blank_new_rows_ = false;
  int region_top_ = 1;
  int region_bottom_ = kRows;
  int saved_column_ = 1;
  int saved_row_ = 1;
};

}  // namespace ansireel

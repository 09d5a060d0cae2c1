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

#include "pc/ansi_parser.h"
#include "pc/display.h"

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
  // ESC[nM, with a number, deletes n rows. Off, the console is DOS's own,
  // as the editor draws with it.
  void set_bbs_terminal(bool on) { parser_.set_bbs_tunes(on); }
  // The stream has ended: a tune left open ends here (BBS terminal).
  void Finish() { parser_.Finish(); }

  // Called with each ANSI music string met in the stream (replay plays it).
  std::function<void(std::string_view)> on_music;
  // Called with the page just before it scrolls up, its top row about to
  // go (a tall picture keeps the rows that scroll away).
  std::function<void(const TextScreen&)> before_scroll;

 private:
  void Text(uint8_t byte) override;
  void Csi(const CsiSequence& seq) override;
  void Music(std::string_view tune) override;

  void Draw(uint8_t character);
  void LineFeed();
  void SelectGraphicRendition(const CsiSequence& seq);
  void MoveTo(int column, int row);

  Display& display_;
  AnsiParser parser_;
  // SGR state, colours in ANSI order.
  int foreground_ = 7;
  int background_ = 0;
  bool bright_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  int saved_column_ = 1;
  int saved_row_ = 1;
};

}  // namespace ansireel

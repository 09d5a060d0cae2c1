// Reads an art file back item by item, as the art stream wrote it, for what
// the recorder knew at the end: the line budget of the last physical line
// (each item counted from the art stream's own table, core/line_budget.h),
// the colours of the last colour form, and the tunes written.
//
// Typed and drawn characters look alike in the file, yet typing counts each
// twice. A run of characters counts as typed unless it holds a character no
// key types (a line, a block, a font's shape), or is a row writer's (at least
// 80 characters from a cursor position at column 1) or a fill's (after a
// fill's row start); where that reading would have broken the last line
// already, every character counts once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/line_budget.h"
#include "pc/ansi_parser.h"

namespace ansireel {

class BookkeepingReader final : public AnsiEvents {
 public:
  // Bytes of the item that ends at the byte fed next.
  void set_item_bytes(int bytes) { item_bytes_ = bytes; }

  void Text(uint8_t byte) override;
  void Csi(const CsiSequence& seq) override;
  void Music(std::string_view tune) override;

  // The budget after the last item fed.
  int LineBudget();
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int mode() const { return mode_; }
  int strings_written() const { return strings_written_; }
  const std::string& last_string() const { return last_string_; }

 private:
  bool HeldForBreak(uint8_t byte);
  void FlushHeld();
  void Character(uint8_t byte);
  void EndRun();
  void Count(ArtItem item, int length = 0);
  void StartLine(ArtItem item, int length = 0);
  void CountBytes(int bytes);
  void Colours(const CsiSequence& seq);

  int item_bytes_ = 0;
  int16_t count_ = 0;      // the budget of the line, runs before this one decided
  int16_t all_plain_ = 0;  // the same with every character counted once
  // The run of characters going on: its length over every line, and what
  // its characters on this line add read as typed and read as drawn.
  int run_length_ = 0;
  int run_typed_ = 0;
  int run_plain_ = 0;
  bool run_from_column_one_ = false;
  bool last_printable_ = false;  // the run's last character
  bool run_drawn_ = false;       // a character no key types: drawn, not typed
  bool in_fill_row_ = false;
  // ESC "[s" seen (1), then CR (2), then LF (3): a line break or a tune.
  int break_stage_ = 0;
  bool tune_closing_ = false;
  bool corner_pending_ = false;  // ESC "[25;80H": the scroll step's corner?
  bool after_corner_ = false;
  int foreground_ = 7;
  int background_ = 0;
  int mode_ = 0;
  int strings_written_ = 0;
  std::string last_string_;
};

}  // namespace ansireel

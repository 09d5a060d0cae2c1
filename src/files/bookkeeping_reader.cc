#include "files/bookkeeping_reader.h"

#include <algorithm>

#include "corrections/canvas_cells.h"
#include "pc/text_screen.h"

namespace ansireel {

namespace {

// ESC "[" RR ";1H": the fills' row start is one byte short of a cursor
// position.
constexpr int kFillRowStartBytes = 7;
constexpr int kHalfBlockColourBytes = 8;

int AmountOf(ArtItem item) { return BudgetOf(item).amount; }

}  // namespace

void BookkeepingReader::Text(uint8_t byte) {
  if (HeldForBreak(byte)) return;
  if (corner_pending_) {
    corner_pending_ = false;
    if (byte == ' ') {
      Count(ArtItem::kScrollCorner);
      after_corner_ = true;
      return;
    }
    Count(ArtItem::kCursorPosition);
  }
  after_corner_ = false;
  if (in_fill_row_) {
    Count(ArtItem::kFillCharacter);
    return;
  }
  Character(byte);
}

void BookkeepingReader::Csi(const CsiSequence& seq) {
  if (seq.final_byte == 's' && seq.arg_count == 0) {
    FlushHeld();
    break_stage_ = 1;
    return;
  }
  if (seq.final_byte == 'u' && break_stage_ == 3) {
    // A line break: the run of characters, if any, goes on after it. A
    // typed character is counted once, checked, then counted again: when
    // its first count brought the break, its second is the new line's.
    break_stage_ = 0;
    const bool carried = last_printable_ && count_ + run_typed_ - 1 >= kLineBudget;
    count_ = all_plain_ = CountAfter(count_, ArtItem::kLineBreak);
    run_typed_ = carried ? AmountOf(ArtItem::kTypedCharacter) : 0;
    run_plain_ = 0;
    return;
  }
  if (seq.final_byte == 'u' && tune_closing_) {
    tune_closing_ = false;
    return;
  }
  FlushHeld();
  EndRun();
  const bool after_corner = after_corner_;
  after_corner_ = false;
  in_fill_row_ = false;
  switch (seq.final_byte) {
    case 'J': Count(ArtItem::kOpening); return;
    case 'H': {
      const int row = seq.Arg(0, 1);
      const int column = seq.Arg(1, 1);
      if (after_corner && row == kCanvasRows && column == 1) {
        Count(ArtItem::kScrollBackToRow23);
      } else if (item_bytes_ == kFillRowStartBytes && column == 1) {
        Count(ArtItem::kFillRowStart);
        in_fill_row_ = true;
      } else if (row == kRows && column == kColumns) {
        corner_pending_ = true;
      } else {
        Count(ArtItem::kCursorPosition);
        run_from_column_one_ = column == 1;
      }
      return;
    }
    case 'm':
      Colours(seq);
      Count(item_bytes_ == kHalfBlockColourBytes ? ArtItem::kHalfBlockColours : ArtItem::kColourForm);
      return;
    default: CountBytes(item_bytes_); return;
  }
}

void BookkeepingReader::Music(std::string_view tune) {
  if (break_stage_ == 3) {
    break_stage_ = 0;
    tune_closing_ = true;
  } else {
    FlushHeld();
  }
  EndRun();
  StartLine(ArtItem::kMusicString, static_cast<int>(tune.size()));
  ++strings_written_;
  last_string_ = std::string(tune);
}

int BookkeepingReader::LineBudget() {
  FlushHeld();
  EndRun();
  // The exit checks the line before its closing: a count of 55 or more
  // would have been broken there, so the typed reading was wrong.
  const int count = count_ < kLineBudget ? count_ : all_plain_;
  return std::clamp(count, 0, kLineBudget - 1);
}

bool BookkeepingReader::HeldForBreak(uint8_t byte) {
  if (break_stage_ == 1 && byte == '\r') {
    break_stage_ = 2;
    return true;
  }
  if (break_stage_ == 2 && byte == '\n') {
    break_stage_ = 3;
    return true;
  }
  FlushHeld();
  return false;
}

// Bytes held for a line break that turned out to be none count one each.
void BookkeepingReader::FlushHeld() {
  static constexpr int kHeld[4] = {0, 3, 4, 5};
  if (break_stage_ != 0) {
    EndRun();
    CountBytes(kHeld[break_stage_]);
  }
  break_stage_ = 0;
  if (corner_pending_) Count(ArtItem::kCursorPosition);
  corner_pending_ = false;
}

void BookkeepingReader::Character(uint8_t byte) {
  ++run_length_;
  last_printable_ = byte >= 32 && byte <= 127;
  if (!last_printable_) run_drawn_ = true;
  const int drawn = AmountOf(ArtItem::kCharacter);
  run_plain_ += drawn;
  run_typed_ += byte >= 32 && byte <= 127 ? drawn + AmountOf(ArtItem::kTypedCharacter) : drawn;
}

void BookkeepingReader::EndRun() {
  if (run_length_ > 0) {
    const bool row_writer = run_from_column_one_ && run_length_ >= kColumns;
    count_ = static_cast<int16_t>(count_ + (row_writer || run_drawn_ ? run_plain_ : run_typed_));
    all_plain_ = static_cast<int16_t>(all_plain_ + run_plain_);
  }
  run_length_ = run_typed_ = run_plain_ = 0;
  run_from_column_one_ = last_printable_ = run_drawn_ = false;
}

void BookkeepingReader::Count(ArtItem item, int length) {
  EndRun();
  count_ = CountAfter(count_, item, length);
  all_plain_ = CountAfter(all_plain_, item, length);
}

void BookkeepingReader::StartLine(ArtItem item, int length) {
  Count(item, length);
  in_fill_row_ = corner_pending_ = after_corner_ = false;
}

void BookkeepingReader::CountBytes(int bytes) {
  for (int i = 0; i < bytes; ++i) Count(ArtItem::kCharacter);
}

// The editor's forms: 0 or 1 first (Normal, Bold), or 5 or 7 last (Blink,
// Reverse), the colours as 3f and 4b.
void BookkeepingReader::Colours(const CsiSequence& seq) {
  for (int i = 0; i < std::max(1, seq.arg_count); ++i) {
    const int p = seq.Arg(i, 0);
    if (p == 0 || p == 1 || p == 5 || p == 7) mode_ = p;
    if (p >= 30 && p <= 37) foreground_ = p - 30;
    if (p >= 40 && p <= 47) background_ = p - 40;
  }
}

}  // namespace ansireel

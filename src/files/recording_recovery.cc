#include "files/recording_recovery.h"

#include <algorithm>

#include "core/line_budget.h"
#include "platform/ansi_parser.h"
#include "platform/console_driver.h"
#include "platform/display.h"

namespace ansireel {

namespace {

constexpr int kCanvasRows = 23;
constexpr int kExportedColumns = 79;

// Follows the art file item by item and counts each in the line budget as
// the art stream counted it when it wrote the item (core/line_budget.h).
// Typed and drawn characters look alike in the file; a printable one
// outside a fill row counts as typed.
class ItemFollower final : public AnsiEvents {
 public:
  // Bytes of the item that ends at the byte being fed.
  void set_item_bytes(int bytes) { item_bytes_ = bytes; }

  void Text(uint8_t byte) override {
    if (Pending(byte)) return;
    if (corner_pending_) {
      corner_pending_ = false;
      if (byte == ' ') {
        Count(ArtItem::kScrollCorner);
        after_scroll_corner_ = true;
        return;
      }
      Count(ArtItem::kCursorPosition);
    }
    after_scroll_corner_ = false;
    if (in_fill_row_) {
      Count(ArtItem::kFillCharacter);
    } else if (byte >= 32 && byte <= 127) {
      Count(ArtItem::kCharacter);
      Count(ArtItem::kTypedCharacter, 0, /*plain=*/false);
    } else {
      Count(ArtItem::kCharacter);
    }
  }

  void Csi(const CsiSequence& seq) override {
    if (seq.final_byte == 's' && seq.arg_count == 0) {
      FlushPending();
      break_stage_ = 1;
      return;
    }
    if (seq.final_byte == 'u' && break_stage_ == 3) {
      Start(ArtItem::kLineBreak);
      return;
    }
    if (seq.final_byte == 'u' && tune_closing_) {
      tune_closing_ = false;
      return;
    }
    FlushPending();
    const bool after_scroll_corner = after_scroll_corner_;
    after_scroll_corner_ = false;
    switch (seq.final_byte) {
      case 'J': Count(ArtItem::kOpening); return;
      case 'H': {
        const int row = seq.Arg(0, 1);
        const int column = seq.Arg(1, 1);
        in_fill_row_ = false;
        if (after_scroll_corner && row == kCanvasRows && column == 1) {
          Count(ArtItem::kScrollBackToRow23);
        } else if (item_bytes_ == 7 && column == 1) {
          in_fill_row_ = true;  // ESC "[" RR ";1H", a whole-screen fill's row start
          Count(ArtItem::kFillRowStart);
        } else if (row == kRows && column == kColumns) {
          corner_pending_ = true;  // the scroll step's corner, with its space
        } else {
          Count(ArtItem::kCursorPosition);
        }
        return;
      }
      case 'm':
        Colours(seq);
        // ESC "[3" f ";4" b "m" is the half-block colour pair; every other
        // form the editor writes has ten bytes.
        Count(item_bytes_ == 8 ? ArtItem::kHalfBlockColours : ArtItem::kColourForm);
        return;
      default: CountBytes(item_bytes_); return;
    }
  }

  void Music(std::string_view tune) override {
    if (break_stage_ == 3) {
      break_stage_ = 0;
      tune_closing_ = true;
    } else {
      FlushPending();
    }
    Start(ArtItem::kMusicString, static_cast<int>(tune.size()));
    ++strings_written_;
    last_string_ = std::string(tune);
  }

  int LineBudget() const {
    // The exit checks the line before the closing: a count of 55 or more
    // would have been broken there, so the typed reading was wrong.
    const int count = typed_ < kLineBudget ? typed_ : plain_;
    return std::clamp(count, 0, kLineBudget - 1);
  }
  int foreground = 7;
  int background = 0;
  int mode = 0;
  int strings_written() const { return strings_written_; }
  const std::string& last_string() const { return last_string_; }

 private:
  // ESC "[s" CR LF, then ESC "[u" (a line break) or a tune.
  bool Pending(uint8_t byte) {
    if (break_stage_ == 1 && byte == '\r') {
      break_stage_ = 2;
      return true;
    }
    if (break_stage_ == 2 && byte == '\n') {
      break_stage_ = 3;
      return true;
    }
    FlushPending();
    return false;
  }
  // Bytes that turned out to be no item of the editor's count one each.
  void FlushPending() {
    static constexpr int kHeld[4] = {0, 3, 4, 5};
    CountBytes(kHeld[break_stage_]);
    break_stage_ = 0;
    if (corner_pending_) Count(ArtItem::kCursorPosition);
    corner_pending_ = false;
  }
  void CountBytes(int bytes) {
    for (int i = 0; i < bytes; ++i) Count(ArtItem::kCharacter);
  }
  void Count(ArtItem item, int length = 0, bool plain = true) {
    typed_ = CountAfter(typed_, item, length);
    if (plain) plain_ = CountAfter(plain_, item, length);
  }
  // An item that starts the count afresh.
  void Start(ArtItem item, int length = 0) {
    Count(item, length);
    break_stage_ = 0;
    in_fill_row_ = corner_pending_ = after_scroll_corner_ = false;
  }
  // The editor's forms: 0 or 1 first (Normal, Bold), or 5 or 7 last (Blink,
  // Reverse), colours as 3f and 4b.
  void Colours(const CsiSequence& seq) {
    for (int i = 0; i < std::max(1, seq.arg_count); ++i) {
      const int p = seq.Arg(i, 0);
      if (p == 0 || p == 1 || p == 5 || p == 7) mode = p;
      if (p >= 30 && p <= 37) foreground = p - 30;
      if (p >= 40 && p <= 47) background = p - 40;
    }
  }

  int item_bytes_ = 0;
  int16_t typed_ = 0;  // the budget, printable characters counted as typed
  int16_t plain_ = 0;  // the same with every character counted once
  int break_stage_ = 0;
  bool tune_closing_ = false;
  bool in_fill_row_ = false;
  bool corner_pending_ = false;
  bool after_scroll_corner_ = false;
  int strings_written_ = 0;
  std::string last_string_;
};

}  // namespace

RecoveredRecording RecoverRecording(std::string_view recording) {
  RecoveredRecording out;
  Display display;
  ConsoleDriver driver(display);
  driver.on_scroll = [&] {
    out.scrolledRows.push_back(display.screen.RowText(1).substr(0, kExportedColumns));
  };
  ItemFollower follower;
  AnsiParser items(follower);
  size_t item_start = 0;
  bool in_sequence = false;
  for (size_t i = 0; i < recording.size(); ++i) {
    const auto byte = static_cast<uint8_t>(recording[i]);
    if (byte == 0x1B) {
      item_start = i;
      in_sequence = true;
    }
    follower.set_item_bytes(in_sequence ? static_cast<int>(i - item_start + 1) : 1);
    driver.Write(byte);
    items.Feed(byte);
    if (!in_sequence || (byte >= 0x40 && byte <= 0x7E && byte != '[' && i > item_start + 1)) in_sequence = false;
  }
  out.page = display.screen;
  out.cursorColumn = display.cursor_column;
  out.cursorRow = std::min(display.cursor_row, kCanvasRows);
  out.foreground = follower.foreground;
  out.background = follower.background;
  out.attributeMode = follower.mode;
  out.lineByteCount = follower.LineBudget();
  out.scrollCount = kCanvasRows + static_cast<int>(out.scrolledRows.size());
  out.stringsWritten = follower.strings_written();
  out.lastString = follower.last_string();
  return out;
}

}  // namespace ansireel

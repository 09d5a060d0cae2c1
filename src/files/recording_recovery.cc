/*
 * Replays a recording once, feeding each byte to two readers. The console driver rebuilds the
 * page, the cursor and the rows that scrolled away, while the parser drives the bookkeeping reader
 * for colours, line budget and tunes. Their end states are gathered after the last byte.
 */
#include "files/recording_recovery.h"

#include "core/canvas.h"

#include <algorithm>
#include <cstdint>

#include "corrections/canvas_cells.h"
#include "files/bookkeeping_reader.h"
#include "pc/ansi_parser.h"
#include "pc/console_driver.h"
#include "pc/display.h"

namespace ansireel {

namespace {

constexpr int kExportedColumns = 79;
// Keeps scrollCount, which starts at kCanvasRows, within 16 bits: 23 + 32744 = 32767.
constexpr size_t kMostScrolledRows = INT16_MAX - kCanvasRows;

}  // namespace

RecoveredRecording RecoverRecording(std::string_view recording) {
  RecoveredRecording out;
  Display display;
  ConsoleDriver driver(display);
  driver.before_scroll = [&](const TextScreen& page) {
    // The editor counts scroll steps in 16 bits: rows past that many are
    // beyond any recording it can have made.
    if (out.scrolledRows.size() < kMostScrolledRows) {
      out.scrolledRows.push_back(page.RowText(1).substr(0, kExportedColumns));
    }
  };
  BookkeepingReader reader;
  AnsiParser items(reader);
  size_t item_start = 0;
  bool in_sequence = false;
  for (size_t i = 0; i < recording.size(); ++i) {
    const auto byte = static_cast<uint8_t>(recording[i]);
    if (byte == 0x1B) {
      item_start = i;
      in_sequence = true;
    }
    // Set before Feed, since the reader compares this length at the final byte: ESC "[05;1H" is 7,
    // a fill's row start.
    reader.set_item_bytes(in_sequence ? static_cast<int>(i - item_start + 1) : 1);
    driver.Write(byte);
    items.Feed(byte);
    // "[" lies in the final-byte range too, so the introducer must not end the sequence.
    if (!in_sequence || (byte >= 0x40 && byte <= 0x7E && byte != '[' && i > item_start + 1)) in_sequence = false;
  }
  out.page = display.screen;
  out.cursorColumn = display.cursor_column;
  out.cursorRow = std::min(display.cursor_row, kCanvasRows);
  out.foreground = reader.foreground();
  out.background = reader.background();
  out.attributeMode = reader.mode();
  // LineBudget settles the open run and held bytes, so it must follow the last Feed.
  out.art.lineByteCount = static_cast<int16_t>(reader.LineBudget());
  out.scrollCount = kCanvasRows + static_cast<int>(out.scrolledRows.size());
  out.stringsWritten = std::min(reader.strings_written(), int{INT16_MAX});
  out.lastString = reader.last_string();
  return out;
}

}  // namespace ansireel

// The block selection, a key loop of its own: one corner at the cursor, the
// cursor to the other corner (the block shows in reverse video as it grows),
// the Block key again, then an action: copy, move, erase or fill. A move
// blanks the block and puts it down where the next Return finds the cursor;
// meanwhile its cells show in reverse video where they would land.
// Row 24 says what the selection waits for; nothing of it is recorded but
// the action's cells.
#include <cctype>
#include <string>
#include <string_view>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/cursor_keys.h"
#include "core/drawable.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "corrections/record_cells.h"
#include "corrections/reverse_video.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

const char* const kCornerText = " BLOCK: move the cursor to the other corner, then Ctrl-A b again      Esc: none";
const char* const kActionText = " BLOCK: c copy   m move   x erase   f fill with the character         Esc: none";
const char* const kMoveText = " MOVE: move the cursor to the new top-left corner, then Return    Esc: put back";

void ShowText(Editor& ed, std::string_view text) {
  ed.pc.MoveCursor(1, kStatusRow);
  DisplayWrite(ed, text);
  SyncCursor(ed);
}

// A cursor key moves the cursor one cell, kept on the canvas.
bool CursorKey(Editor& ed, const PcKey& key) {
  if (!key.extended() || !MoveCursorKey(ed, key.scan())) return false;
  ClampCursor(ed);
  return true;
}

// The other corner; false when Esc gave up.
bool ChooseOtherCorner(Editor& ed, int column, int row) {
  ShowText(ed, kCornerText);
  for (;;) {
    ShowReversed(ed, Block::FromCorners(column, row, ed.st.cursorColumn, ed.st.cursorRow));
    SyncCursor(ed);
    const PcKey key = ReadKey(ed);
    if (key == PcKey::Own(EditorKey::kBlock)) return true;
    if (key == PcKey::Plain(kKeyEsc)) return false;
    CursorKey(ed, key);
  }
}

// The moved block goes down at the cursor on Return, back home on Esc.
void PutDownMove(Editor& ed) {
  Corrections& c = ed.corrections;
  ShowText(ed, kMoveText);
  for (;;) {
    ShowClipReversed(ed, c.clip, ed.st.cursorColumn, ed.st.cursorRow);
    SyncCursor(ed);
    const PcKey key = ReadKey(ed);
    if (key == PcKey::Plain(kKeyEsc)) return;  // EndBlockSelection puts it back
    if (key == PcKey::Plain(kKeyReturn)) {
      TakeAwayReversed(ed);
      c.move.reset();
      RecordCells(ed, PasteClip(ed.pc.screen(), c.clip, ed.st.cursorColumn, ed.st.cursorRow));
      return;
    }
    CursorKey(ed, key);
  }
}

void Action(Editor& ed, const Block& block) {
  Corrections& c = ed.corrections;
  ShowText(ed, kActionText);
  for (;;) {
    const int key = std::tolower(ReadKey(ed).code());  // C, M, X, F as well
    if (key == kKeyEsc) return;
    if (key != 'c' && key != 'm' && key != 'x' && key != 'f') continue;
    if (key == 'f' && !SelectedDrawableOrRefused(ed)) continue;
    TakeAwayReversed(ed);
    const TextScreen& screen = ed.pc.screen();
    if (key == 'c' || key == 'm') c.clip = CopyBlock(screen, block);
    if (key == 'c') return;
    if (key == 'm') c.move = PendingMove{block.left, block.top};
    RecordCells(ed, FillBlock(screen, block, PenCell(ed, key == 'f' ? SelectedCharacter(ed) : ' ')));
    if (key == 'm') PutDownMove(ed);
    return;
  }
}

}  // namespace

void SelectBlock(Editor& ed) {
  const int column = ed.st.cursorColumn;
  const int row = ed.st.cursorRow;
  if (ChooseOtherCorner(ed, column, row)) {
    Action(ed, Block::FromCorners(column, row, ed.st.cursorColumn, ed.st.cursorRow));
  }
  EndBlockSelection(ed);
  // The status line's fields leave gaps between them: the text goes first.
  ShowText(ed, std::string(std::string_view(kCornerText).size(), ' '));
  RedrawStatusLine(ed);
  SyncCursor(ed);
}

void EndBlockSelection(Editor& ed) {
  Corrections& c = ed.corrections;
  TakeAwayReversed(ed);
  if (c.move) {
    RecordCells(ed, PasteClip(ed.pc.screen(), c.clip, c.move->from_column, c.move->from_row));
    c.move.reset();
  }
}

}  // namespace ansireel

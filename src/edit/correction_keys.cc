/*
 * Carries out the undo, redo, block, paste and flood keys and sorts keys into undo groups. Undo,
 * redo, paste and flood each yield a list of cell changes, which RecordCells puts into the art
 * file.
 */
#include "edit/correction_keys.h"

#include "core/screen_model.h"
#include "core/status_line.h"
#include "edit/flood_fill.h"
#include "edit/record_cells.h"
#include "edit/reverse_video.h"

namespace ansireel {

namespace {

// Undo and redo: the step's cells are written and recorded; what they did
// is no step of its own.
void WriteBack(Editor& ed, const std::optional<CellChanges>& writes) {
  if (!writes) return;
  RecordCells(ed, *writes);
  // Rebase has to follow the writes, since it takes the screen as they leave it.
  ed.corrections.history.Rebase(ed.pc.screen());
}

}  // namespace

Cell PenCell(Editor& ed, uint8_t character) {
  ComputeCellAttribute(ed);
  return Cell{character, ed.st.cellAttribute};
}

void KeyBegins(Editor& ed, StepGroup group) { ed.corrections.history.KeyBoundary(ed.pc.screen(), group); }

StepGroup GroupOfKey(const Editor& ed, const PcKey& key) {
  // ScrollLock is tested first, so a letter typed with it on joins the stroke and not the typing.
  if (ed.st.shiftState.scrollLock) return StepGroup::Stroke(ed.corrections.strokes);
  // The row is part of the group: typing on row 5 and then on row 6 gives two groups.
  if (key.code() >= 32 && key.code() <= 127) return StepGroup::Typing(ed.st.cursorRow);
  return StepGroup::Single();
}

void CorrectionKeyPressed(Editor& ed, EditorKey key) {
  Corrections& c = ed.corrections;
  const TextScreen& screen = ed.pc.screen();
  switch (key) {
    case EditorKey::kUndo: WriteBack(ed, c.history.Undo(screen)); return;
    case EditorKey::kRedo: WriteBack(ed, c.history.Redo(screen)); return;
    case EditorKey::kBlock: SelectBlock(ed); return;
    case EditorKey::kPaste:
      if (!c.clip.empty()) RecordCells(ed, PasteClip(screen, c.clip, ed.st.cursorColumn, ed.st.cursorRow));
      return;
    case EditorKey::kFlood:
      RecordCells(ed, FloodFill(screen, ed.st.cursorColumn, ed.st.cursorRow, PenCell(ed, SelectedCharacter(ed))));
      return;
    case EditorKey::kFonts: return;  // the dispatcher's own
  }
}

}  // namespace ansireel

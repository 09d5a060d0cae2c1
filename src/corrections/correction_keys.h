// The correction keys: undo and redo, blocks, paste and flood fill, keys of
// the editor's own (pc/pc_key.h), and the undo steps the key loops
// mark.
#pragma once

#include <cstdint>

#include "core/editor.h"
#include "corrections/history.h"
#include "pc/pc_key.h"

namespace ansireel {

// Normal editing with ScrollLock off: carries the key out.
void CorrectionKeyPressed(Editor& ed, EditorKey key);

// A key begins in one of the key loops that draw (the main loop, half-block
// mode, a font): what the key before it did becomes an undo step.
void KeyBegins(Editor& ed, StepGroup group);
// The group of a key of the main loop or of half-block mode: every key of a
// ScrollLock-on stroke, typed characters on one row, or a key of its own.
StepGroup GroupOfKey(const Editor& ed, const PcKey& key);
// ScrollLock went on or off: a stroke ends, and the next one is another.
inline void StrokeEnds(Editor& ed) { ++ed.corrections.strokes; }
// A scroll step: nothing before it can be undone.
inline void ForgetHistory(Editor& ed) { ed.corrections.history.Clear(); }

// Every way out of a block selection: the reverse video goes, and a move
// waiting for its Return puts the block back where it was.
void EndBlockSelection(Editor& ed);

// The block selection: corners, then an action. Its own key loop.
void SelectBlock(Editor& ed);

// The pen cell: `character` in the pen colours (Bold makes it bright).
Cell PenCell(Editor& ed, uint8_t character);

}  // namespace ansireel

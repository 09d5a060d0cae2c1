// The undo history: what each key did to the canvas, as the cells it
// changed, old and new, so that an undo writes the old cells back and a redo
// the new ones. Nothing else of the editor is kept: colours, cursor and modes
// stay as they are.
//
// The history watches the canvas between keys: at every key boundary the
// cells that differ from the canvas at the previous boundary are the step of
// the key that just ended. Keys of one group join one step: typed
// characters one after another on one row, and every key of one ScrollLock-on
// stroke. Any other key closes the group, even one that changes nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "corrections/canvas_cells.h"

namespace ansireel {

// What a key is, for the grouping of steps.
struct StepGroup {
  enum class Kind : uint8_t { kSingle, kTyping, kStroke };
  Kind kind = Kind::kSingle;
  int number = 0;  // kTyping: the row typed on; kStroke: the stroke's number

  static StepGroup Single() { return {}; }
  static StepGroup Typing(int row) { return {Kind::kTyping, row}; }
  static StepGroup Stroke(int number) { return {Kind::kStroke, number}; }
  bool Joins(const StepGroup& other) const {
    return kind != Kind::kSingle && kind == other.kind && number == other.number;
  }
};

class History {
 public:
  // Steps kept; older ones are forgotten. A step holds at most the 1840
  // canvas cells, so a full history stays below kMaxSteps * 1840 changes.
  static constexpr size_t kMaxSteps = 256;

  explicit History(size_t max_steps = kMaxSteps) : max_steps_(max_steps) {}

  // The key in progress has ended (or the first key comes): its changes to
  // the canvas become a step, or join the last one; `next` is the group of
  // the key that begins now.
  void KeyBoundary(const TextScreen& screen, StepGroup next);

  // A scroll step: the rows that left the screen are in the text companion
  // already, so nothing before it can be undone. The key in progress leaves
  // no step either.
  void Clear();

  // The cells an undo (redo) writes: those of the last step (last undone
  // step) whose present content differs from what the step had before
  // (after), in row order, with `before` the present cell and `after` the
  // one to write. nullopt when there is nothing to undo (redo). The step
  // moves to the other list; the key in progress must then write the cells
  // and end with Rebase.
  std::optional<CellChanges> Undo(const TextScreen& screen);
  std::optional<CellChanges> Redo(const TextScreen& screen);
  // The canvas as it is now is where the next step starts: what the key in
  // progress did is not a step of its own (an undo, a redo).
  void Rebase(const TextScreen& screen);

  size_t undo_steps() const { return undo_.size(); }
  size_t redo_steps() const { return redo_.size(); }
  // Cell changes held in both lists.
  size_t cells_held() const;
  // Bytes the history holds: the steps' cells and the canvas it watches.
  size_t bytes_held() const;

 private:
  struct Step {
    CellChanges cells;
  };
  static void Join(Step& step, const CellChanges& more);
  static CellChanges Writes(const Step& step, const TextScreen& screen, bool forward);
  // The last step of `from` goes to `to`; the cells it writes (forward: its
  // new cells, else its old ones).
  static std::optional<CellChanges> Move(std::deque<Step>& from, std::deque<Step>& to, const TextScreen& screen,
                                         bool forward);

  size_t max_steps_;
  std::deque<Step> undo_;
  std::deque<Step> redo_;
  std::optional<CanvasCells> canvas_;  // as of the last boundary
  StepGroup pending_;                  // the key in progress
  std::optional<StepGroup> open_;      // the group the last step may still grow in
  bool discard_ = false;               // a scroll step came: the key in progress leaves no step
};

}  // namespace ansireel

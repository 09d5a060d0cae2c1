/*
 * Turns the differences between two canvas snapshots into undo steps. KeyBoundary compares the
 * screen with canvas_ and files the changes under the group of the key that ended. Undo and Redo
 * only move a step between the two lists and return the cells to write; the caller writes them and
 * then calls Rebase.
 */
#include "corrections/history.h"

#include <algorithm>

namespace ansireel {

void History::KeyBoundary(const TextScreen& screen, StepGroup next) {
  const StepGroup ended = pending_;
  pending_ = next;
  // With no snapshot yet, or after Clear, there is nothing valid to compare with: the screen
  // becomes the snapshot and no step is made.
  if (!canvas_ || discard_) {
    canvas_ = CanvasOf(screen);
    discard_ = false;
    open_.reset();
    return;
  }
  CellChanges changes = Differences(*canvas_, screen);
  if (changes.empty()) {
    // Typing on row 5, a kSingle key that changes nothing, then typing on row 5 again gives two
    // steps.
    if (open_ && !ended.Joins(*open_)) open_.reset();
    return;
  }
  for (const CellChange& change : changes) (*canvas_)[change.index] = change.after;
  redo_.clear();
  if (open_ && ended.Joins(*open_) && !undo_.empty()) {
    Join(undo_.back(), changes);
    if (undo_.back().cells.empty()) undo_.pop_back();
  } else {
    undo_.push_back(Step{std::move(changes)});
    if (undo_.size() > max_steps_) undo_.pop_front();
  }
  open_ = ended;
}

void History::Clear() {
  undo_.clear();
  redo_.clear();
  discard_ = true;
}

void History::Join(Step& step, const CellChanges& more) {
  // Both lists are in row order; a cell in both keeps its first old
  // content and takes the new one, and drops out when they are equal again.
  CellChanges joined;
  joined.reserve(step.cells.size() + more.size());
  auto a = step.cells.begin();
  auto b = more.begin();
  while (a != step.cells.end() || b != more.end()) {
    // Merges by index: a step with cells 3 and 7 joined with 7 and 9 copies 3, combines 7 and
    // copies 9.
    if (b == more.end() || (a != step.cells.end() && a->index < b->index)) {
      joined.push_back(*a++);
    } else if (a == step.cells.end() || b->index < a->index) {
      joined.push_back(*b++);
    } else {
      // A to B, then B to C, is kept as A to C; B back to A leaves no change.
      if (a->before != b->after) joined.push_back(CellChange{a->index, a->before, b->after});
      ++a;
      ++b;
    }
  }
  step.cells = std::move(joined);
}

CellChanges History::Writes(const Step& step, const TextScreen& screen, bool forward) {
  CellChanges writes;
  for (const CellChange& change : step.cells) {
    const Cell now = screen.GetCell(change.index);
    const Cell target = forward ? change.after : change.before;
    if (now != target) writes.push_back(CellChange{change.index, now, target});
  }
  return writes;
}

std::optional<CellChanges> History::Move(std::deque<Step>& from, std::deque<Step>& to, const TextScreen& screen,
                                         bool forward) {
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  CellChanges writes = Writes(step, screen, forward);
  // The whole step moves, even when some of its cells need no write now, so the opposite direction
  // still has them all.
  to.push_back(std::move(step));
  return writes;
}

std::optional<CellChanges> History::Undo(const TextScreen& screen) { return Move(undo_, redo_, screen, false); }
std::optional<CellChanges> History::Redo(const TextScreen& screen) { return Move(redo_, undo_, screen, true); }

// Without this the next KeyBoundary would take the cells just undone for a new edit and clear
// redo_.
void History::Rebase(const TextScreen& screen) {
  canvas_ = CanvasOf(screen);
  discard_ = false;
  open_.reset();
}

size_t History::cells_held() const {
  size_t cells = 0;
  for (const Step& step : undo_) cells += step.cells.size();
  for (const Step& step : redo_) cells += step.cells.size();
  return cells;
}

size_t History::bytes_held() const {
  size_t bytes = sizeof(*this);  // the watched canvas included
  for (const auto* list : {&undo_, &redo_}) {
    for (const Step& step : *list) bytes += sizeof(Step) + step.cells.capacity() * sizeof(CellChange);
  }
  return bytes;
}

}  // namespace ansireel

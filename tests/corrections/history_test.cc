// The undo history: steps as the cells one key changed, grouped as the keys
// go, bounded, cleared by a scroll step.
#include "corrections/history.h"

#include <gtest/gtest.h>

#include <string>

namespace ansireel {
namespace {

using Group = StepGroup;

void Put(TextScreen& screen, int column, int row, char c, uint8_t attribute = 0x07) {
  screen.PutCell(CellIndexOf(column, row), static_cast<uint8_t>(c), attribute);
}

// Plays keys on a screen: each key is a group and a drawing.
class Keys {
 public:
  // The first boundary gives the history the blank screen to compare with, before any key has
  // drawn.
  Keys() { history.KeyBoundary(screen, Group::Single()); }
  // A key of `group` that writes `text` from (column, row); the key ends
  // when the next one begins.
  void Key(Group group, int column = 1, int row = 1, const std::string& text = "") {
    // The boundary comes before the drawing: it closes the key before, whose changes are already
    // on the screen, and opens this one. The last key of a test therefore stays open until End()
    // is called.
    history.KeyBoundary(screen, group);
    for (size_t i = 0; i < text.size(); ++i) Put(screen, column + static_cast<int>(i), row, text[i]);
  }
  void End() { history.KeyBoundary(screen, Group::Single()); }
  // Undo or redo with its writes carried out.
  bool Undo() { return Apply(history.Undo(screen)); }
  bool Redo() { return Apply(history.Redo(screen)); }
  std::string Row(int row = 1) const { return screen.RowText(row).substr(0, 8); }

  TextScreen screen;
  History history;

 private:
  bool Apply(const std::optional<CellChanges>& writes) {
    // By now Undo or Redo has already returned its writes, since they are the argument. Rebase
    // makes the screen with these writes the new starting point; otherwise the next boundary would
    // take them for changes made by a key, record them as a step and drop the redo.
    history.KeyBoundary(screen, Group::Single());
    if (!writes) return false;
    for (const CellChange& w : *writes) screen.PutCell(w.index, w.after.character, w.after.attribute);
    history.Rebase(screen);
    return true;
  }
};

TEST(History, AnUndoWritesBackWhatOneKeyChangedAndARedoWritesItAgain) {
  Keys keys;
  keys.Key(Group::Single(), 1, 1, "abc");
  keys.Key(Group::Single(), 2, 1, "XY");
  keys.End();
  EXPECT_EQ(keys.Row(), "aXY     ");
  ASSERT_TRUE(keys.Undo());
  EXPECT_EQ(keys.Row(), "abc     ");
  ASSERT_TRUE(keys.Undo());
  EXPECT_EQ(keys.Row(), "        ");
  EXPECT_FALSE(keys.Undo());
  ASSERT_TRUE(keys.Redo());
  ASSERT_TRUE(keys.Redo());
  EXPECT_EQ(keys.Row(), "aXY     ");
  EXPECT_FALSE(keys.Redo());
}

TEST(History, TheWritesAreOnlyTheCellsThatDifferInRowOrder) {
  Keys keys;
  keys.Key(Group::Single(), 5, 3, "ab");
  // Drawn after the key but before the boundary, so it belongs to the same step as the "ab". It
  // was written last, yet comes first in the writes because row 2 is above row 3.
  keys.screen.PutCell(CellIndexOf(1, 2), 'z', 0x1F);
  keys.End();
  // Calls the history directly and not through Keys::Undo, so the writes can be looked at without
  // being carried out.
  const auto writes = keys.history.Undo(keys.screen);
  ASSERT_TRUE(writes);
  ASSERT_EQ(writes->size(), 3u);
  EXPECT_EQ((*writes)[0], (CellChange{CellIndexOf(1, 2), Cell{'z', 0x1F}, Cell{' ', 0x07}}));
  EXPECT_EQ((*writes)[1].index, CellIndexOf(5, 3));
  EXPECT_EQ((*writes)[2].index, CellIndexOf(6, 3));
}

struct GroupCase {
  const char* name;
  Group first, between, second;
  // Says whether the key in the middle is played at all; where it is false, `between` is not used.
  bool key_between;
  size_t steps;
};

TEST(History, KeysOfOneGroupJoinOneStep) {
  const GroupCase cases[] = {
      {"typing on one row", Group::Typing(1), {}, Group::Typing(1), false, 1},
      {"typing on two rows", Group::Typing(1), {}, Group::Typing(2), false, 2},
      {"typing, a cursor key, typing", Group::Typing(1), Group::Single(), Group::Typing(1), true, 2},
      {"one stroke", Group::Stroke(4), {}, Group::Stroke(4), false, 1},
      {"one stroke with a key that draws nothing", Group::Stroke(4), Group::Stroke(4), Group::Stroke(4), true, 1},
      {"two strokes", Group::Stroke(4), {}, Group::Stroke(5), false, 2},
      {"two single keys", Group::Single(), {}, Group::Single(), false, 2},
  };
  for (const GroupCase& c : cases) {
    Keys keys;
    keys.Key(c.first, 1, 1, "a");
    // This key writes nothing, so it adds no step of its own. With typing its different group
    // still parts the keys around it, while a key of the same stroke does not.
    if (c.key_between) keys.Key(c.between);
    keys.Key(c.second, 2, 1, "b");
    keys.End();
    EXPECT_EQ(keys.history.undo_steps(), c.steps) << c.name;
  }
}

TEST(History, ACellDrawnBackToWhatItWasLeavesTheJoinedStep) {
  Keys keys;
  keys.Key(Group::Stroke(1), 1, 1, "ab");
  // The blank puts column 1 back to what it was before the stroke, which leaves only the b as a
  // change of the step.
  keys.Key(Group::Stroke(1), 1, 1, " ");
  keys.End();
  ASSERT_EQ(keys.history.undo_steps(), 1u);
  EXPECT_EQ(keys.history.cells_held(), 1u);
  ASSERT_TRUE(keys.Undo());
  EXPECT_EQ(keys.Row(), "        ");
}

TEST(History, ANewChangeClearsTheRedoButAnUndoneStepCanBeRedoneAfterKeysThatChangeNothing) {
  Keys keys;
  keys.Key(Group::Single(), 1, 1, "a");
  keys.Key(Group::Single(), 2, 1, "b");
  keys.End();
  ASSERT_TRUE(keys.Undo());
  // A key without changes must not drop the undone step, or moving the cursor after an undo would
  // lose the redo. The c below is a real change and does drop it.
  keys.Key(Group::Single());  // a cursor key
  keys.End();
  EXPECT_EQ(keys.history.redo_steps(), 1u);
  keys.Key(Group::Single(), 5, 1, "c");
  keys.End();
  EXPECT_EQ(keys.history.redo_steps(), 0u);
  EXPECT_FALSE(keys.Redo());
  EXPECT_EQ(keys.Row(), "a   c   ");
}

TEST(History, TypingAfterAnUndoStartsAStepOfItsOwn) {
  Keys keys;
  keys.Key(Group::Typing(1), 1, 1, "a");
  keys.Key(Group::Typing(1), 2, 1, "b");
  keys.End();
  ASSERT_TRUE(keys.Undo());
  // Same group and row as the typing just undone. The x must not join that step, so one undo
  // empties the row and there is nothing further to undo.
  keys.Key(Group::Typing(1), 1, 1, "x");
  keys.End();
  ASSERT_TRUE(keys.Undo());
  EXPECT_EQ(keys.Row(), "        ");
  EXPECT_FALSE(keys.Undo());
}

TEST(History, AScrollStepClearsEverythingAndTheKeyInProgressLeavesNoStep) {
  Keys keys;
  keys.Key(Group::Single(), 1, 1, "a");
  keys.Key(Group::Single(), 1, 2, "b");
  keys.End();
  ASSERT_TRUE(keys.Undo());
  keys.Key(Group::Single(), 1, 3, "c");
  // Clearing happens in the middle of a key here, with the c already drawn and the d still to
  // come. Neither may turn up as a step at the next boundary, though the key after it is recorded
  // as usual.
  keys.history.Clear();
  Put(keys.screen, 1, 23, 'd');  // the new bottom row, same key
  keys.End();
  EXPECT_EQ(keys.history.undo_steps(), 0u);
  EXPECT_FALSE(keys.Undo());
  EXPECT_FALSE(keys.Redo());
  keys.Key(Group::Single(), 2, 1, "e");
  keys.End();
  ASSERT_TRUE(keys.Undo());
  EXPECT_EQ(keys.Row(), "a       ");
}

TEST(History, ItKeepsTheLastStepsUpToItsBoundInMemoryOfTheCellsChanged) {
  Keys keys;
  const int keyed = static_cast<int>(History::kMaxSteps) + 44;
  // Goes along the rows, 80 cells each, so each key changes one fresh cell and the steps held
  // equal the cells held.
  for (int i = 0; i < keyed; ++i) keys.Key(Group::Single(), 1 + i % 80, 1 + i / 80, "#");
  keys.End();
  EXPECT_GE(History::kMaxSteps, 200u);
  EXPECT_EQ(keys.history.undo_steps(), History::kMaxSteps);
  EXPECT_EQ(keys.history.cells_held(), History::kMaxSteps);
  // Allows 64 bytes for each step of one cell, far too little if a step kept a whole screen.
  EXPECT_LT(keys.history.bytes_held(), sizeof(History) + History::kMaxSteps * 64);
  int undone = 0;
  while (keys.Undo()) ++undone;
  EXPECT_EQ(undone, static_cast<int>(History::kMaxSteps));
  // The first 44 cells stay: their steps were forgotten.
  EXPECT_EQ(keys.screen.RowText(1).substr(0, 45), std::string(44, '#') + " ");
}

}  // namespace
}  // namespace ansireel

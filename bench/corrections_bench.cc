// Figures of the corrections: the time an undo of a whole-screen fill takes
// with the art-file bytes it writes, and the memory of a full history.
// Prints; asserts nothing.
#include <chrono>
#include <cstdio>
#include <string>

#include "core/cursor_and_overlay.h"
#include "corrections/correction_keys.h"
#include "corrections/history.h"
#include "support/session.h"

namespace {

using Clock = std::chrono::steady_clock;
using ansireel::Cell;
using ansireel::EditorKey;
using ansireel::kCanvasCells;

// The canvas before the fill: text in one colour, or every cell in a
// colour of its own (a colour form for each cell written back).
Cell Before(int index, bool many_colours) {
  const auto character = static_cast<uint8_t>('0' + index % 43);
  const auto attribute = static_cast<uint8_t>(many_colours ? (index * 7 % 127) | 1 : 0x07);
  return Cell{character, attribute};
}

void UndoOfAFill(bool many_colours) {
  ansireel::testing::RecordingEditor recording;
  ansireel::Editor& ed = *recording.ed;
  const auto paint = [&](bool filled) {
    for (int i = 0; i < kCanvasCells; ++i) {
      const Cell cell = filled ? Cell{0xB1, 0x17} : Before(i, many_colours);
      ed.pc.PutCell(i, cell.character, cell.attribute);
    }
  };
  paint(false);
  ansireel::KeyBegins(ed, ansireel::StepGroup::Single());
  constexpr int kRounds = 200;
  double undo_ms = 0;
  size_t undo_bytes = 0;
  for (int round = 0; round < kRounds; ++round) {
    paint(true);  // the fill, as one key
    ansireel::KeyBegins(ed, ansireel::StepGroup::Single());
    const size_t before = recording.Art().size();
    const auto start = Clock::now();
    ansireel::CorrectionKeyPressed(ed, EditorKey::kUndo);
    undo_ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    undo_bytes = recording.Art().size() - before;
    ansireel::KeyBegins(ed, ansireel::StepGroup::Single());
  }
  std::printf("undo of a whole-screen fill:    %.3f ms, %zu art bytes for %d cells (%s)\n", undo_ms / kRounds,
              undo_bytes, kCanvasCells, many_colours ? "each in colours of its own" : "text in one colour");
}

void FullHistory() {
  ansireel::TextScreen screen;
  ansireel::History history;
  history.KeyBoundary(screen, ansireel::StepGroup::Single());
  for (size_t step = 0; step < ansireel::History::kMaxSteps + 10; ++step) {
    for (int i = 0; i < kCanvasCells; ++i) screen.PutCell(i, static_cast<uint8_t>(step), 0x07);
    history.KeyBoundary(screen, ansireel::StepGroup::Single());
  }
  std::printf("full history:                   %zu steps of %d cells, %.1f KiB (%zu cell changes)\n",
              history.undo_steps(), kCanvasCells, static_cast<double>(history.bytes_held()) / 1024,
              history.cells_held());
}

}  // namespace

void PrintCorrectionFigures() {
  UndoOfAFill(false);
  UndoOfAFill(true);
  FullHistory();
}

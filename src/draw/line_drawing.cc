#include "draw/line_drawing.h"

#include "colour/colour_keys.h"
#include "colour/f_key_table.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/drawable.h"
#include "core/status_line.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

// Directions as keypad digits.
constexpr int16_t kUp = 8;
constexpr int16_t kDown = 2;
constexpr int16_t kLeft = 4;
constexpr int16_t kRight = 6;

struct LineCharacters {
  uint8_t vertical;
  uint8_t horizontal;
  uint8_t downRight;   // ┌ ╔
  uint8_t downLeft;    // ┐ ╗
  uint8_t upRight;     // └ ╚
  uint8_t upLeft;      // ┘ ╝
  uint8_t crossSame;   // ┼ ╬: over a vertical of the same kind
  uint8_t crossOther;  // ╫ ╪: over a vertical of the other kind
  uint8_t otherVertical;
};

// clang-format off
//                                      │    ─    ┌    ┐    └    ┘    ┼    ╫    ║
constexpr LineCharacters kSingle = {179, 196, 218, 191, 192, 217, 197, 215, 186};
//                                      ║    ═    ╔    ╗    ╚    ╝    ╬    ╪    │
constexpr LineCharacters kDouble = {186, 205, 201, 187, 200, 188, 206, 216, 179};
// clang-format on

const LineCharacters& CharactersOf(LineSet set) { return set == LineSet::kSingle ? kSingle : kDouble; }

bool Horizontal(int16_t direction) { return direction == kLeft || direction == kRight; }

int16_t DirectionOfKey(uint8_t scan) {
  switch (scan) {
    case kScanUp: return kUp;
    case kScanDown: return kDown;
    case kScanLeft: return kLeft;
    case kScanRight: return kRight;
    default: return 0;
  }
}

// The corner at the back cell, joining the way the line came in (previous)
// with the way it now leaves (key). Only called for a turn.
uint8_t Corner(const LineCharacters& c, int16_t key, int16_t previous) {
  switch (key) {
    case kUp: return previous == kLeft ? c.upRight : c.upLeft;
    case kDown: return previous == kLeft ? c.downRight : c.downLeft;
    case kLeft: return previous == kUp ? c.downLeft : c.upLeft;
    default: return previous == kUp ? c.downRight : c.upRight;  // Right
  }
}

void WriteAt(Editor& ed, int column, int row, uint8_t character) {
  ed.st.cursorColumn = static_cast<int16_t>(column);
  ed.st.cursorRow = static_cast<int16_t>(row);
  SyncCursor(ed);
  EmitCharacterAt(ed, character);
}

// The cursor already stands on the new cell N, one step from the back cell.
void LineStep(Editor& ed, int16_t d, LineSet set) {
  EditorState& st = ed.st;
  const LineCharacters& c = CharactersOf(set);
  if (!ed.drawing.lineDirectionSet) {
    ed.drawing.lineDirection = d;
    ed.drawing.lineDirectionSet = true;
  }
  const int16_t previous = ed.drawing.lineDirection;
  const int column = st.cursorColumn;
  const int row = st.cursorRow;
  const int back_column = column - (d == kRight) + (d == kLeft);
  const int back_row = row - (d == kDown) + (d == kUp);
  const bool turn = Horizontal(d) != Horizontal(previous);
  if (turn) WriteAt(ed, back_column, back_row, Corner(c, d, previous));
  if (Horizontal(d)) {
    WriteAt(ed, column, row, CrossJunction(ed.pc.GetCell(CellIndexOf(column, row)).character, set));
  } else {
    // A vertical overwrites whatever is there, a horizontal line included.
    WriteAt(ed, column, row, c.vertical);
  }
  ed.drawing.lineDirection = d;
}

struct TrailKey {
  uint8_t scan;
  bool stopAtTop, stopAtBottom, stopAtLeft, stopAtRight;
  int dc, dr;
};

// clang-format off
constexpr TrailKey kTrailKeys[] = {
    // key        row 1  row 23  col 1  col 80   move
    {kScanHome,   true,  false,  true,  false,  -1, -1},
    {kScanUp,     true,  false,  false, false,   0, -1},
    {kScanPgUp,   true,  false,  false, true,    1, -1},
    {kScanLeft,   false, false,  true,  false,  -1,  0},
    {kScanEnd,    false, true,   true,  false,  -1,  1},
    {kScanDown,   false, true,   false, false,   0,  1},
    {kScanPgDn,   false, true,   false, true,    1,  1},
};
// clang-format on
static_assert(sizeof(kTrailKeys) / sizeof(kTrailKeys[0]) == 7);

// One of the seven bordered keys: write at the cursor and move on, unless
// the cursor stands on the key's border.
void TrailStep(Editor& ed, const TrailKey& key, uint8_t character) {
  EditorState& st = ed.st;
  if ((key.stopAtTop && st.cursorRow == 1) || (key.stopAtBottom && st.cursorRow == kLastCanvasRow) ||
      (key.stopAtLeft && st.cursorColumn == 1) || (key.stopAtRight && st.cursorColumn == kColumns)) {
    return;
  }
  SyncCursor(ed);
  ed.art.CharacterAt(character, st.cursorColumn, st.cursorRow, st.pen(), ArtStream::Place::kAlways);
  st.cursorColumn = static_cast<int16_t>(st.cursorColumn + key.dc);
  st.cursorRow = static_cast<int16_t>(st.cursorRow + key.dr);
}

// Right has no border: past column 80 the trail goes on at column 1 of the
// next row, and stays on row 23 at the bottom.
void TrailRight(Editor& ed, uint8_t character) {
  EditorState& st = ed.st;
  SyncCursor(ed);
  EmitCharacterAt(ed, character);
  ++st.cursorColumn;
  if (st.cursorColumn > kColumns) {
    st.cursorColumn = 1;
    if (st.cursorRow < kLastCanvasRow) ++st.cursorRow;
  }
}

void TrailKeyStep(Editor& ed, uint8_t scan) {
  if (ColourKey(ed, scan)) return;
  if (scan == kScanF9 || scan == kScanF10 || scan == kScanF11 || scan == kScanF12) {
    CharacterStripKey(ed, scan);
    return;
  }
  const uint8_t code = SelectedCharacter(ed);
  if (!DrawableOrRefused(ed, code)) return;
  if (scan == kScanRight) {
    TrailRight(ed, code);
    return;
  }
  for (const TrailKey& key : kTrailKeys) {
    if (key.scan == scan) {
      TrailStep(ed, key, code);
      return;
    }
  }
}

struct CrosshairArm {
  int dc, dr;
  uint8_t character;
};

// clang-format off
constexpr CrosshairArm kCrosshair[] = {
    { 0,  0, 249},  // ∙ centre
    { 0, -1, 179},  // │ above
    { 0,  1, 179},  // │ below
    {-1,  0, '-'},  // left
    { 1,  0, '-'},  // right
};
// clang-format on

constexpr int kHoldInteriorMs = 30;
constexpr int kHoldBorderMs = 50;

}  // namespace

uint8_t CrossJunction(uint8_t in_cell, LineSet set) {
  const LineCharacters& c = CharactersOf(set);
  if (in_cell == c.vertical || in_cell == c.crossSame) return c.crossSame;
  if (in_cell == c.otherVertical || in_cell == c.crossOther) return c.crossOther;
  return c.horizontal;
}

void DrawLineStep(Editor& ed, uint8_t scan_code, LineSet set) {
  EditorState& st = ed.st;
  const int before_column = st.cursorColumn;
  const int before_row = st.cursorRow;
  FKeyAndCursorTable(ed, scan_code);
  const int16_t d = DirectionOfKey(scan_code);
  // A step the canvas border refuses draws nothing and keeps the direction.
  const bool moved = st.cursorColumn != before_column || st.cursorRow != before_row;
  if (d != 0 && moved) LineStep(ed, d, set);
  SyncCursor(ed);
}

void DrawAnyDirection(Editor& ed, uint8_t scan_code) {
  TrailKeyStep(ed, scan_code);
  SyncCursor(ed);
  ClampCursor(ed);
}

void DrawCrosshair(Editor& ed) {
  PcConsole& pc = ed.pc;
  const int c = ed.st.syncedColumn;
  const int r = ed.st.syncedRow;
  struct Shown {
    int column, row;
    uint8_t kept;
  };
  Shown shown[5];
  int count = 0;
  for (const CrosshairArm& arm : kCrosshair) {
    const int column = c + arm.dc;
    const int row = r + arm.dr;
    if (column < 1 || column > kColumns || row < 1 || row > kLastCanvasRow) continue;
    pc.MoveCursor(column, row);
    shown[count++] = Shown{column, row, pc.BiosReadChar()};
    pc.BiosWriteChar(arm.character);
  }
  const bool interior = c >= 2 && c <= 79 && r >= 2 && r <= 22;
  const int hold_ms = interior ? kHoldInteriorMs : kHoldBorderMs;
  // A key ends both holds at once; the arms go in any case.
  pc.PauseUntilKey(hold_ms);
  for (int i = 0; i < count; ++i) {
    pc.MoveCursor(shown[i].column, shown[i].row);
    pc.BiosWriteChar(shown[i].kept);
  }
  pc.PauseUntilKey(hold_ms);
}

}  // namespace ansireel

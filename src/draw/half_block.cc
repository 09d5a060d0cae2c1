#include "draw/half_block.h"

#include <string>

#include "colour/colour_keys.h"
#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "corrections/correction_keys.h"
#include "draw/draw_mode.h"
#include "pc/key_codes.h"
#include "screens/overlay.h"

namespace ansireel {

namespace {

constexpr int kBlinkMs = 50;
constexpr int kBlinkRestMs = 30;
constexpr int kWarningMs = 1000;

const char* const kEscWarning = "      You must EXIT Half-Block mode by Pressing   BACKSPACE     ";
const std::string kHardWriteText = "HARD WRITE \xDF\xDC\xDF\xDC\xDF";  // HARD WRITE ▀▄▀▄▀

// What a pen move does from one phase: the cursor step, the character it
// writes and the phase after it (0: unchanged).
struct PenStep {
  int dc, dr;
  uint8_t character;
  int16_t phase;
};

struct PenMove {
  uint8_t scan;
  bool needsLeft, needsRight, needsUp, needsDown;  // room on that side
  PenStep lower;                                   // phase 1: pen on the lower half
  PenStep upper;                                   // phase 2: pen on the upper half
};

// Entering a cell from above lights its upper half, from below its lower
// half; a vertical step inside the cell completes the block.
// clang-format off
constexpr PenMove kPenMoves[] = {
    // key       left   right  up     down     phase 1                    phase 2
    {kScanHome,  true,  false, true,  false, {-1,  0, kUpperHalf, 2}, {-1, -1, kLowerHalf, 1}},
    {kScanUp,    false, false, true,  false, { 0,  0, kFullBlock, 2}, { 0, -1, kLowerHalf, 1}},
    {kScanPgUp,  false, true,  true,  false, { 1,  0, kUpperHalf, 2}, { 1, -1, kLowerHalf, 1}},
    {kScanLeft,  true,  false, false, false, {-1,  0, kLowerHalf, 0}, {-1,  0, kUpperHalf, 0}},
    {kScanRight, false, true,  false, false, { 1,  0, kLowerHalf, 0}, { 1,  0, kUpperHalf, 0}},
    {kScanEnd,   true,  false, false, true,  {-1,  1, kUpperHalf, 2}, {-1,  0, kLowerHalf, 1}},
    {kScanDown,  false, false, false, true,  { 0,  1, kUpperHalf, 2}, { 0,  0, kFullBlock, 1}},
    {kScanPgDn,  false, true,  false, true,  { 1,  1, kUpperHalf, 2}, { 1,  0, kLowerHalf, 1}},
};
// clang-format on
static_assert(sizeof(kPenMoves) / sizeof(kPenMoves[0]) == 8);

void PenMoveKey(Editor& ed, const PenMove& move) {
  EditorState& st = ed.st;
  if ((move.needsLeft && st.cursorColumn <= 1) || (move.needsRight && st.cursorColumn >= kColumns) ||
      (move.needsUp && st.cursorRow <= 1) || (move.needsDown && st.cursorRow >= kLastCanvasRow)) {
    return;
  }
  const PenStep& step = ed.drawing.halfBlockPhase == 2 ? move.upper : move.lower;
  st.cursorColumn = static_cast<int16_t>(st.cursorColumn + step.dc);
  st.cursorRow = static_cast<int16_t>(st.cursorRow + step.dr);
  WriteHalfBlock(ed, step.character);
  if (step.phase != 0) ed.drawing.halfBlockPhase = step.phase;
  if (ed.drawing.zigzag && (move.scan == kScanLeft || move.scan == kScanRight)) {
    ed.drawing.halfBlockPhase = ed.drawing.halfBlockPhase == 1 ? 2 : 1;
  }
}

void ToggleHardWrite(Editor& ed) {
  ed.st.hardWrite = !ed.st.hardWrite;
  if (ed.st.hardWrite) {
    ed.pc.MoveCursor(64, kStatusRow);
    ed.pc.WriteDirect(kHardWriteText);
  } else {
    RedrawStatusLine(ed);
  }
}

// False when the key leaves the mode.
bool ModeKey(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  const PcKey key = ReadKey(ed);
  if (key.plain()) {
    switch (key.code()) {
      case kKeyBackspace: return false;
      case kKeyEsc:
        pc.MoveCursor(1, kStatusRow);
        pc.WriteDirect(kEscWarning);
        pc.Pause(kWarningMs);
        break;
      case kKeyTab:
        st.attributeMode = kModeBold;
        st.attributeText = "BOLD";
        RedrawStatusLine(ed);
        break;
      case kKeyReturn:
        st.cursorColumn = 1;
        if (st.cursorRow != kLastCanvasRow) ++st.cursorRow;
        break;
      default: break;
    }
    return true;
  }
  const uint8_t scan = key.scan();
  if (scan == kScanAltX) return false;
  if (scan == kScanDelete) {
    ToggleHardWrite(ed);
    return true;
  }
  if (scan >= kScanF1 && scan <= kScanF8) {
    ColourKey(ed, scan);
  } else if (scan == kScanAltH) {
    ShowHelpPages(ed);
  } else if (scan == kScanAltZ) {
    ed.drawing.zigzag = !ed.drawing.zigzag;
  } else {
    for (const PenMove& move : kPenMoves) {
      if (move.scan == scan) PenMoveKey(ed, move);
    }
  }
  SyncCursorStep(ed);
  ClampCursor(ed);
  SyncCursorStep(ed);
  return true;
}

}  // namespace

void HalfBlockColourVariant(Editor& ed, uint8_t y, int background) {
  EditorState& st = ed.st;
  ed.art.HalfBlockVariant(y, st.attributeMode, st.foreground, background);
  SyncCursorStep(ed);
  ed.art.HalfBlockColours(st.foreground, st.background);
  SyncCursorStep(ed);
}

void MergeHalfBlock(Editor& ed, uint8_t y, uint8_t in_cell, uint8_t cell_attribute) {
  EditorState& st = ed.st;
  const DecodedAttribute cell = DecodeCellAttribute(cell_attribute);
  const bool half = in_cell == kLowerHalf || in_cell == kUpperHalf;
  if (in_cell == kFullBlock || (half && y == kFullBlock)) {
    const bool same_pen = st.foreground == cell.foreground && st.attributeMode == (cell.bold ? kModeBold : kModeNormal);
    if (same_pen) {
      EmitCharacterAt(ed, kFullBlock);
    } else {
      HalfBlockColourVariant(ed, y, cell.foreground);
    }
    return;
  }
  if (half) {
    // The same half again keeps the dark half's colour (the background);
    // the other half keeps the lit half's colour (the foreground).
    HalfBlockColourVariant(ed, y, in_cell == y ? cell.background : cell.foreground);
    return;
  }
  EmitCharacterAt(ed, y);
}

void WriteHalfBlock(Editor& ed, uint8_t y) {
  EditorState& st = ed.st;
  SyncCursorStep(ed);
  const Cell cell = ed.pc.GetCell(st.cellIndex);
  ed.art.CursorTo(st.cursorColumn, st.cursorRow);
  if (st.hardWrite && st.drawMode) {
    EmitCharacterAt(ed, y);
  } else if (st.drawMode) {
    MergeHalfBlock(ed, y, cell.character, cell.attribute);
  }
}

void HalfBlockBlink(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  pc.SetCursorShape(kCursorHidden, kCursorHidden);
  SyncCursorStep(ed);
  const int index = st.cellIndex;
  const Cell kept = pc.GetCell(index);
  // Each step shows a shape for a while; a key ends the blink at once, the
  // cell as it was.
  auto show = [&](uint8_t character) {
    DisplayWrite(ed, character);
    SyncCursorStep(ed);
    return !pc.PauseUntilKey(kBlinkMs);
  };
  // On a full block the pen's half dark, the block, a blank; elsewhere the
  // pen's half lit and two blanks.
  const bool full = kept.character == kFullBlock;
  const uint8_t first = ed.drawing.halfBlockPhase == (full ? 2 : 1) ? kLowerHalf : kUpperHalf;
  if (show(first) && show(full ? kFullBlock : ' ')) show(' ');
  pc.PutCell(index, kept.character, kept.attribute);
  pc.PauseUntilKey(kBlinkRestMs);
}

void HalfBlockMode(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  ed.drawing.halfBlockPhase = 1;
  for (;;) {
    if (st.cursorRow > kLastCanvasRow) st.cursorRow = kLastCanvasRow;
    SyncCursorStep(ed);
    st.emitMode = st.attributeMode;
    WriteCoordinates(ed, 3);
    SyncCursorStep(ed);
    ed.art.CheckLineLength();
    while (!pc.KeyWaiting()) {
      PollShiftState(ed);
      HalfBlockBlink(ed);
    }
    pc.SetCursorShape(kCursorNormalStart, kCursorNormalEnd);
    KeyBegins(ed, GroupOfKey(ed, PcKey()));  // nothing is typed here: a stroke or a key of its own
    if (!ModeKey(ed)) break;
  }
  ed.drawing.zigzag = false;
  st.hardWrite = false;
  RedrawStatusLine(ed);
}

}  // namespace ansireel

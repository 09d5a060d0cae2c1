/*
 * Paints the status line and the character strip from the editor state. The name setters only
 * store text in the state, which shows once RedrawStatusLine runs. Strip keys and direct selection
 * both just set stripStart and leave it to RedrawCharacterStrip to bring it into range, derive
 * selectedCode from it and repaint.
 */
#include "core/status_line.h"

#include <string>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "pc/key_codes.h"

namespace ansireel {

namespace {

// clang-format off
constexpr const char* kColourNames[8] = {
    "BLACK   ", "RED     ", "GREEN   ", "Brown   ", "BLUE    ", "MAGENTA ", "CYAN    ", "WHITE   ",
};
// clang-format on

const std::string kShades = "\xB0\xB1\xB2\xDB";               // ░▒▓█
const std::string kHardWriteBlocks = "\xDC\xDF\xDC\xDF\xDC";  // ▄▀▄▀▄

}  // namespace

const char* BackgroundNameOf(int colour) { return kColourNames[colour & 7]; }

void SetForegroundName(Editor& ed) {
  EditorState& st = ed.st;
  // Colour 3 is the only one whose name depends on the mode, so it bypasses the table.
  if (st.foreground == 3) {
    if (st.attributeMode == kModeNormal) st.foregroundName = "Brown ";
    if (st.attributeMode == kModeBold) st.foregroundName = "YELLOW";
    // In the other modes the name stays as it was.
  } else {
    st.foregroundName = kColourNames[st.foreground & 7];
  }
  SyncCursor(ed);
}

void SetBackgroundName(Editor& ed) {
  EditorState& st = ed.st;
  // A background above 7 is reset to 0 in the state itself, not just in the name.
  if (st.background > 7) st.background = 0;
  st.backgroundName = kColourNames[st.background & 7];
  SyncCursor(ed);
}

void WriteCoordinates(Editor& ed, int trailing_blanks) {
  ed.pc.MoveCursor(30, kStatusRow);
  DisplayWrite(ed, std::to_string(ed.st.cursorColumn) + "  " + std::to_string(ed.st.cursorRow) +
                       std::string(static_cast<size_t>(trailing_blanks), ' '));
}

void RedrawStatusLine(Editor& ed) {
  EditorState& st = ed.st;
  PcConsole& pc = ed.pc;
  ed.art.DisplayColours(st.attributeMode, st.foreground, st.background);
  pc.MoveCursor(1, kStatusRow);
  DisplayWrite(ed, " BC = " + st.backgroundName.str() + "   ");
  pc.MoveCursor(12, kStatusRow);
  DisplayWrite(ed, " FC = " + st.foregroundName.str() + "    ");
  WriteCoordinates(ed);
  pc.MoveCursor(40, kStatusRow);
  DisplayWrite(ed, std::to_string(st.selectedCode) + "   ");
  // With 7 characters of label, at most 8 of text and 4 blanks, the field covers columns 46 to 64;
  // the draw field, written afterwards, starts at column 64.
  if (st.attributeText.size() > 8) st.attributeText = st.attributeText.str().substr(0, 8);
  pc.MoveCursor(46, kStatusRow);
  DisplayWrite(ed, "ATTR = " + st.attributeText.str() + "    ");
  pc.MoveCursor(64, kStatusRow);
  if (st.drawMode && st.hardWrite) {
    DisplayWrite(ed, "\x1B[5m");
    DisplayWrite(ed, "HARD WRITE " + kHardWriteBlocks);
    // The colour forms of Bold and Reverse leave blink on, which would paint
    // the canvas blinking while the art file has none: reset it first.
    DisplayWrite(ed, "\x1B[0m");
    // The reset dropped the pen colours too, so they are set again.
    ed.art.DisplayColours(st.attributeMode, st.foreground, st.background);
  } else if (st.drawMode) {
    DisplayWrite(ed, "DRAW IS ON  " + kShades);
  } else {
    DisplayWrite(ed, "DRAW IS OFF " + kShades);
  }
}

void RedrawCharacterStrip(Editor& ed) {
  EditorState& st = ed.st;
  // Keeps stripStart between -40 and 215, so that the selected code stays within 0 to 255.
  // Stepping up from 215 gives 216, which wraps to -40 (code 0); stepping down from -40 gives -41,
  // which wraps to 215 (code 255). One correction is enough for steps of up to 10.
  if (st.stripStart + 40 > 255) st.stripStart -= 256;
  if (st.stripStart + 40 < 0) st.stripStart += 256;
  for (int i = 0; i < kColumns; ++i) {
    // The mask wraps the codes along the row: with stripStart at -40, column 1 shows code 216.
    ed.pc.PutCell(CellIndexOf(1, kStripRow) + i, static_cast<uint8_t>((st.stripStart + i) & 0xFF), 0x09);
  }
  // Column 41 is offset 40, the selected character, repainted in a brighter attribute over the
  // loop's cell.
  ed.pc.PutCell(CellIndexOf(41, kStripRow), static_cast<uint8_t>(st.stripStart + 40), 0x0F);
  st.selectedCode = static_cast<int16_t>(st.stripStart + 40);
  ed.pc.MoveCursor(40, kStatusRow);
  ed.pc.WriteDirect(std::to_string(st.selectedCode) + "  ");
  SyncCursor(ed);
}

void SelectCharacter(Editor& ed, uint8_t code) {
  ed.st.stripStart = static_cast<int16_t>(code - 40);
  RedrawCharacterStrip(ed);
}

bool CharacterStripKey(Editor& ed, uint8_t scan_code) {
  int change = 0;
  switch (scan_code) {
    case kScanF9:
    case kScanF11: change = -1; break;
    case kScanF10:
    case kScanF12: change = 1; break;
    case kScanAltF9: change = -10; break;
    case kScanAltF10: change = 10; break;
    default: return false;
  }
  ed.st.stripStart = static_cast<int16_t>(ed.st.stripStart + change);
  RedrawCharacterStrip(ed);
  return true;
}

}  // namespace ansireel

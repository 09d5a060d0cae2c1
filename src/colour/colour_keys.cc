/*
 * Turns colour keys and cell attributes into the editor's drawing state: colours in ANSI order, a
 * mode and its text. The function keys and BoldMode set attributeMode and emitMode together, while
 * TakeColoursOf sets only the first. Names are rebuilt from the colours before the status line is
 * redrawn, so it shows the new pair.
 */
#include "colour/colour_keys.h"

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "pc/colour_order.h"
#include "pc/key_codes.h"

namespace ansireel {

// For 0x9E the low half, 14, gives bold and 6; the high half, 9, loses its blink bit and gives 1.
// In ANSI order these are 3 and 4.
DecodedAttribute DecodeCellAttribute(uint8_t attribute) {
  DecodedAttribute d;
  int pc_fg = attribute % 16;
  if (pc_fg >= 8) {
    d.bold = true;
    pc_fg -= 8;
  }
  int pc_bg = attribute / 16;
  if (pc_bg >= 8) pc_bg -= 8;
  d.foreground = ColourOrderMap(pc_fg);
  d.background = ColourOrderMap(pc_bg);
  return d;
}

void RefreshColourNames(Editor& ed) {
  SetForegroundName(ed);
  SetBackgroundName(ed);
  RedrawStatusLine(ed);
}

void SwapColours(Editor& ed) {
  std::swap(ed.st.foreground, ed.st.background);
  RefreshColourNames(ed);
}

bool ColourKey(Editor& ed, uint8_t scan_code) {
  EditorState& st = ed.st;
  // Adding 8 keeps the remainder from going negative: 0 stepped by -1 gives 7, and 7 stepped by 1
  // gives 0.
  auto step = [](int16_t& colour, int by) { colour = static_cast<int16_t>((colour + by + 8) % 8); };
  switch (scan_code) {
    case kScanF1:
      st.attributeMode = st.emitMode = kModeNormal;
      ed.art.ForceColourForm();
      st.attributeText = "normal";
      RedrawStatusLine(ed);
      return true;
    case kScanF3:
      st.attributeMode = st.emitMode = kModeReverse;
      ed.art.ForceColourForm();
      st.attributeText = "REV. VID";
      // The swap happens on every press, so a second F-3 puts the colours back while the mode
      // stays reverse.
      SwapColours(ed);
      RedrawStatusLine(ed);
      return true;
    case kScanF5: step(st.background, -1); break;
    case kScanF6: step(st.background, 1); break;
    case kScanF7: step(st.foreground, -1); break;
    case kScanF8: step(st.foreground, 1); break;
    case kScanAltR: SwapColours(ed); return true;
    default: return false;
  }
  RefreshColourNames(ed);
  return true;
}

void BoldMode(Editor& ed) {
  EditorState& st = ed.st;
  st.attributeMode = st.emitMode = kModeBold;
  st.attributeText = "BOLD";
  ed.art.ForceColourForm();
}

void RecolourCell(Editor& ed) {
  EditorState& st = ed.st;
  EmitCharacterAt(ed, ed.pc.GetCell(st.cellIndex).character);
  ++st.cursorColumn;
  if (st.cursorColumn > kColumns) {
    st.cursorColumn = 1;
    // On the last canvas row the cursor wraps to column 1 of that same row.
    if (st.cursorRow != kLastCanvasRow) ++st.cursorRow;
  }
}

void TakeColoursOf(Editor& ed, uint8_t attribute, std::string_view bold_text) {
  EditorState& st = ed.st;
  const DecodedAttribute d = DecodeCellAttribute(attribute);
  st.foreground = static_cast<int16_t>(d.foreground);
  st.background = static_cast<int16_t>(d.background);
  if (d.bold) {
    st.attributeMode = kModeBold;
    st.attributeText = bold_text;
  } else {
    st.attributeMode = kModeNormal;
    st.attributeText = "Normal   ";
  }
}

void PickUpColours(Editor& ed) {
  EditorState& st = ed.st;
  TakeColoursOf(ed, ed.pc.GetCell(st.cellIndex).attribute, "BOLD   ");
  // A palette pick leaves emitMode as it was; here the colours are emitted at once, so the mode is
  // copied first.
  st.emitMode = st.attributeMode;
  RefreshColourNames(ed);
  EmitCurrentColours(ed);
}

}  // namespace ansireel

// The editing state every part of the editor shares: cursor, colours,
// modes, status texts, keyboard, file names. What one feature alone keeps is
// that feature's own record (FEATURE/FEATURE_state.h), which the Editor
// holds beside this one; the canvas itself is the text page.
#pragma once

#include <cstdint>

#include "core/art_pen.h"
#include "core/canvas.h"
#include "core/short_string.h"

namespace ansireel {

struct ShiftState {
  bool rightShift = false;
  bool leftShift = false;
  bool ctrl = false;
  bool alt = false;
  bool scrollLock = false;
  bool numLock = false;
  bool capsLock = false;
  uint8_t raw = 0;
  uint8_t previousRaw = 0;
  bool previousScrollLock = false;
};

// The art stream keeps its own bookkeeping (line budget, last written cell,
// colours last noted): see core/art_stream.h.
struct EditorState {
  // The pen characters are recorded in.
  ArtPen pen() const { return ArtPen{emitMode, attributeMode, foreground, background}; }

  // Cursor and screen model.
  int16_t cursorColumn = 1;
  int16_t cursorRow = 1;
  int16_t syncedColumn = 1;
  int16_t syncedRow = 1;
  int16_t cellIndex = 0;
  int16_t highestRow = 3;

  // Colours, ANSI order, and modes.
  int16_t foreground = 7;
  int16_t background = 0;
  int16_t attributeMode = kModeNormal;
  int16_t emitMode = kModeNormal;
  uint8_t cellAttribute = 0;

  // Character strip.
  int16_t stripStart = 136;
  int16_t selectedCode = 176;

  // Modes.
  bool drawMode = false;
  bool hardWrite = false;
  bool scrollingMode = false;
  int16_t scrollCount = kCanvasRows;
  bool bottomRowFilled = false;
  char adapterKind = 'C';

  // Status line texts.
  ShortString<14> foregroundName;
  ShortString<14> backgroundName;
  ShortString<14> attributeText;

  // Keyboard.
  ShiftState shiftState;
  uint8_t lastKey = 0;
  uint8_t lastScanCode = 0;

  // What EnterOverlay remembers.
  int16_t savedColumn = 1;
  int16_t savedRow = 1;
  int16_t savedHighestRow = 3;

  // File names.
  ShortString<24> baseName;
  ShortString<24> artFileName;
  ShortString<20> textFileName;
};

}  // namespace ansireel

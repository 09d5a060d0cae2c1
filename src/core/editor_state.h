// The one record of editing state. Every feature reads and writes the
// fields it names; the canvas itself is the text page, not this record.
#pragma once

#include <cstdint>
#include <string>

#include "core/art_pen.h"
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
  int16_t scrollCount = 23;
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

  // Palettes.
  bool paletteEscaped = false;
  bool palettePicked = false;

  // Half-block mode.
  int16_t halfBlockPhase = 1;
  bool zigzag = false;

  // Line drawing.
  int16_t lineDirection = 0;
  bool lineDirectionSet = false;

  // Fonts.
  ShortString<20> rowBuffer;
  int16_t glyphColumn = 1;
  int16_t boxRows = 0;
  int16_t boxColumns = 0;
  std::string userRuns[4];  // 2, 3, 4 and 5 copies of the selected character

  // Music editor.
  ShortString<255> musicString;
  std::string musicPrefix = "MFMN";
  int16_t octave = 2;
  int16_t writtenOctave = 2;
  std::string octaveText = "O2";
  int16_t duration = 4;
  std::string durationText = "4";
  std::string noteText;
  bool sharpPending = false;
  bool flatPending = false;
  std::string keyName = "C";
  ShortString<255> lastString;
  int16_t stringsWritten = 0;
  int16_t editColumn = 23;
};

}  // namespace ansireel

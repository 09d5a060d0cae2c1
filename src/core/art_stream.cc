#include "core/art_stream.h"

#include <algorithm>
#include <string>

#include "formats/sauce_writer.h"

namespace ansireel {

namespace {
const std::string kLineBreak = "\x1B[s\r\n\x1B[u";

char Digit(int colour) { return static_cast<char>('0' + colour); }
}  // namespace

void ArtWrite(Editor& ed, std::string_view bytes) { ed.artFile.Write(bytes); }
void DisplayWrite(Editor& ed, std::string_view bytes) { ed.pc.WriteCon(bytes); }
void DisplayWrite(Editor& ed, uint8_t byte) { ed.pc.WriteCon(byte); }

std::string TwoDigits(int n) {
  // Digits as '0' + n / 10 and '0' + n mod 10, whatever n is.
  std::string out;
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
  return out;
}

std::string CursorPositionForm(int column, int row) {
  return std::string("\x1B[") + TwoDigits(row) + ";" + TwoDigits(column) + "H";
}

std::string ColourForm(int mode, int foreground, int background) {
  const std::string colours = std::string("3") + Digit(foreground) + ";4" + Digit(background);
  switch (mode) {
    case kModeNormal: return "\x1B[0;" + colours + "m";
    case kModeBold: return "\x1B[1;" + colours + "m";
    case kModeBlink: return "\x1B[" + colours + ";5m";
    case kModeReverse: return "\x1B[" + colours + ";7m";
    default: return {};
  }
}

void CheckLineLength(Editor& ed) {
  if (ed.st.lineByteCount >= kLineBudget) {
    ArtWrite(ed, kLineBreak);
    ed.st.lineByteCount = 3;
  }
}

void EmitCursorTo(Editor& ed, int column, int row) {
  CheckLineLength(ed);
  ArtWrite(ed, CursorPositionForm(column, row));
  ed.st.lineByteCount += 8;
  CheckLineLength(ed);
}

void EmitColours(Editor& ed, int mode, int foreground, int background) {
  const std::string form = ColourForm(mode, foreground, background);
  if (form.empty()) return;
  // Only the Normal and Bold forms check the line first.
  if (mode == kModeNormal || mode == kModeBold) CheckLineLength(ed);
  ArtWrite(ed, form);
  ed.st.lineByteCount += 10;
  CheckLineLength(ed);
}

void SetDisplayColours(Editor& ed, int mode, int foreground, int background) {
  DisplayWrite(ed, "\x1B[" + std::to_string(mode) + ";3" + Digit(foreground) + ";4" + Digit(background) + "m");
}

void EmitCharacter(Editor& ed) {
  EditorState& st = ed.st;
  if (st.emitMode != st.lastEmittedMode || st.foreground != st.lastEmittedForeground ||
      st.background != st.lastEmittedBackground) {
    CheckLineLength(ed);
    if (st.emitMode == kModeNormal || st.emitMode == kModeBold) {
      EmitColours(ed, st.emitMode, st.foreground, st.background);
      SetDisplayColours(ed, st.attributeMode, st.foreground, st.background);
    } else if (st.emitMode == kModeBlink || st.emitMode == kModeReverse) {
      EmitColours(ed, st.emitMode, st.foreground, st.background);
    }
  }
  ArtWrite(ed, std::string_view(reinterpret_cast<const char*>(&st.outputCharacter), 1));
  DisplayWrite(ed, st.outputCharacter);
  st.lineByteCount += 1;
  CheckLineLength(ed);
  st.lastEmittedMode = st.emitMode;
  st.lastEmittedForeground = st.foreground;
  st.lastEmittedBackground = st.background;
}

void EmitCharacterAt(Editor& ed) {
  EditorState& st = ed.st;
  if (st.cursorRow != st.lastWrittenRow || st.lastWrittenColumn + 1 != st.cursorColumn) {
    EmitCursorTo(ed, st.cursorColumn, st.cursorRow);
  }
  EmitCharacter(ed);
  st.lastWrittenRow = st.cursorRow;
  st.lastWrittenColumn = st.cursorColumn;
}

void CommitArtFile(Editor& ed) { ed.artFile.Commit(); }

void FinishArtFile(Editor& ed) {
  EditorState& st = ed.st;
  if (st.highestRow > 23) st.highestRow = 23;
  if (st.highestRow > 2) --st.highestRow;
  ArtWrite(ed, "\x1B[s\r\x1B[u");
  ArtWrite(ed, "\x1B[" + TwoDigits(st.highestRow) + ";01H");
  ArtWrite(ed, "\x1B[37;40;0m\r\n");
  const uint64_t picture_bytes = ed.artFile.size();
  ArtWrite(ed, "\x1A");
  if (ed.start.sauce) {
    // The text companion is complete by now: its lines are the picture's rows.
    const uint64_t lines = ed.textCompanion.size() / 81;
    ArtWrite(ed, SauceTrailer(*ed.start.sauce, static_cast<uint32_t>(picture_bytes),
                              static_cast<uint16_t>(std::min<uint64_t>(lines, 0xFFFF))));
  }
  ed.artFile.Close();
}

}  // namespace ansireel

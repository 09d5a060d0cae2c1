// The art stream: the one owner of the art file's bytes. Every character
// that reaches the canvas is recorded here, with the cursor positions, colour
// forms and line breaks it needs, and goes to the display stream ("CON") as
// well where both streams get the same bytes.
//
// Each operation is named after the item the art file receives and counts
// that item in the line budget (core/line_budget.h); the bookkeeping (the
// budget, the last written cell, the colours last noted) lives only here.
// Nothing else writes to the art file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/art_pen.h"
#include "core/line_budget.h"
#include "core/record_file.h"
#include "pc/pc_console.h"
#include "system/file_system.h"

namespace ansireel {

// What the art stream remembers about the file so far. A recording taken up
// again starts from the bookkeeping it ended with.
struct ArtBookkeeping {
  int16_t lineByteCount = 0;
  // Where the last character went that was written at a cell (the replay's
  // cursor stands right after it).
  int16_t lastWrittenColumn = 1;
  int16_t lastWrittenRow = 1;
  // The colour form last noted: the next character gets one unless its pen
  // matches.
  int16_t lastEmittedMode = kModeNormal;
  int16_t lastEmittedForeground = 0;
  int16_t lastEmittedBackground = 0;

  // True when a character in these colours needs no colour form.
  bool Noted(int mode, int foreground, int background) const {
    return mode == lastEmittedMode && foreground == lastEmittedForeground && background == lastEmittedBackground;
  }
};

class ArtStream {
 public:
  ArtStream(FileSystem& files, PcConsole& display) : file_(files), display_(display) {}
  ArtStream(const ArtStream&) = delete;
  ArtStream& operator=(const ArtStream&) = delete;

  // ---- the file
  // Creates the file empty and opens it for appending; the bookkeeping takes
  // its start values.
  void Create(const std::string& name);
  // Opens an existing file for appending (an open one is closed first) and
  // takes up the bookkeeping it was left with.
  void Resume(const std::string& name, const ArtBookkeeping& kept);
  // ESC "[2J" to the display and, as the file's first bytes, to the art file.
  void Opening();
  // What was recorded since the last hand-over goes to the system (at every
  // wait for a key), so that a kill loses nothing drawn.
  void HandOver() { file_.HandOver(); }
  // Everything written so far reaches the disk; recording goes on after it.
  void Commit();
  // The closing, then `trailing` (bytes after the end-of-text mark), then the
  // file is closed. Returns the highest row as the closing lowered it (at
  // most 23, then one less when above 2); no line check is made here.
  int16_t Finish(int16_t highest_row, std::string_view trailing = {});
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return file_.name(); }
  const ArtBookkeeping& bookkeeping() const { return book_; }
  // Bytes written since Create or Resume.
  uint64_t written() const { return file_.written(); }

  // ---- the recording
  // A line break when the budget has reached 55; the count becomes 3.
  void CheckLineLength();
  // ESC "[" RR ";" CC "H", with a line check before and after.
  void CursorTo(int column, int row);
  // The colour form of a mode (Normal, Bold, Blink, Reverse; any other mode
  // writes nothing). It neither compares with nor changes the noted colours.
  void ColourForm(int mode, int foreground, int background);
  // The next character gets a colour form whatever its pen: the noted mode
  // becomes `marker`, which matches no mode.
  void ForceColourForm(int16_t marker = kForceColourForm);
  // A character at the display's cursor, after a colour form to both streams
  // when the pen differs from the colours last noted.
  void Character(uint8_t character, const ArtPen& pen);
  enum class Place { kUnlessNext, kAlways };
  // A character at a cell: a cursor position first unless the cell is the one
  // right after the last written (no wrap; kAlways: a position in any case),
  // then Character; the cell becomes the last written. The display's cursor
  // must stand on the cell.
  void CharacterAt(uint8_t character, int column, int row, const ArtPen& pen, Place place = Place::kUnlessNext);
  // The two halves of a typed character, with the cursor clamped between
  // them: the cursor position unless the cell follows the last written, then
  // the character, counted once more.
  void PlaceUnlessNext(int column, int row);
  void TypedCharacter(uint8_t character, int column, int row, const ArtPen& pen);
  // One character of a row writer (whole rows, the row copy, the centred
  // run), art file only: the cells are written straight onto the screen.
  void RowCharacter(uint8_t character);
  void Row(std::string_view characters);
  // The whole-screen fills: their colour form (not counted), then for each
  // row its start ESC "[" RR ";1H" and its characters, art file only.
  void FillColourForm(int mode, int foreground, int background);
  void FillRowStart(int row);
  void FillCharacter(uint8_t character);
  // The scroll step of scrolling mode, to both streams: colours reset, a
  // space at column 80 of row 25 that scrolls the screen, the cursor back to
  // row 23; the display also erases row 24.
  void ScrollStep();
  // Half-block colours, to both streams: the pen's colour pair, and a
  // variant (Bold or Blink prefix by `mode`) with the character it colours.
  // After the pair the art file is in those colours: a different noted pair
  // forces the next colour form.
  void HalfBlockColours(int foreground, int background);
  void HalfBlockVariant(uint8_t character, int mode, int foreground, int background);
  // A cell as it is, character and attribute, straight onto the screen and
  // into the art file (nothing to the display stream): a cursor position
  // unless the cell follows the last written (kAlways: in any case), a
  // colour form unless its colours are those noted (a blinking cell adds the
  // Blink form to its Normal or Bold one), the character. The cell becomes
  // the last written.
  void ExactCell(int column, int row, Cell cell, Place place = Place::kUnlessNext);
  // A music string for the row: the cursor to its column 1, a new line, the
  // string in its music sequence, the cursor restored. The replay's cursor is
  // then at column 1 of the row.
  void MusicString(int row, std::string_view tune);

  // ---- the display only
  // ESC "[" mode ";3" f ";4" b "m" to the display stream; nothing counted.
  void DisplayColours(int mode, int foreground, int background);

 private:
  void Write(std::string_view bytes) { file_.Write(bytes); }
  void Write(uint8_t byte) { file_.Write(std::string_view(reinterpret_cast<const char*>(&byte), 1)); }
  void WriteBoth(std::string_view bytes);
  void Count(ArtItem item, int length = 0);
  bool Follows(int column, int row) const;
  void WrittenAt(int column, int row);
  void Note(int16_t mode, int16_t foreground, int16_t background);

  RecordFile file_;
  PcConsole& display_;
  ArtBookkeeping book_;
};

// The editor's writes in its own pen (EditorState::pen) and at its own
// cursor, and its display-only writes.
struct Editor;
void EmitCharacter(Editor& ed, uint8_t character);
void EmitCharacterAt(Editor& ed, uint8_t character);
// The colour form of the current mode and colours, written at once.
void EmitCurrentColours(Editor& ed);
void DisplayWrite(Editor& ed, std::string_view bytes);
void DisplayWrite(Editor& ed, uint8_t byte);

// The digits of cursor positions: '0' + n / 10, then '0' + n mod 10.
std::string TwoDigits(int n);
// ESC "[" RR ";" CC "H".
std::string CursorPositionForm(int column, int row);
// The art-file colour form of a mode; empty for a mode that has none.
std::string ColourFormOf(int mode, int foreground, int background);

}  // namespace ansireel

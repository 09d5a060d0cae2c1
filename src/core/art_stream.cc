/*
 * Turns drawing operations into the bytes that replay them, and sends the same bytes to the
 * display where both need them. The cell operations ask the bookkeeping whether the replay's
 * cursor already stands on the cell and whether the colours are already noted, write just the
 * forms that are lacking, and then update the bookkeeping. Recorded items add to the line count,
 * and CheckLineLength runs between them, so a line break does not split an escape sequence. A
 * wrong last cell or noted colour makes later characters replay in the wrong place or colour.
 */
#include "core/art_stream.h"

#include "core/art_ends.h"
#include "core/editor.h"
#include "pc/colour_order.h"

namespace ansireel {

namespace {

// The save and restore around CR LF put the replay's cursor back, so the break changes the file's
// lines but not where the next character lands.
constexpr std::string_view kLineBreak = "\x1B[s\r\n\x1B[u";
constexpr uint8_t kMusicEnd = 14;  // Ctrl-N ends an ANSI music sequence

char Digit(int colour) { return static_cast<char>('0' + colour); }

// "3" f ";4" b, colours in ANSI order.
std::string ColourPair(int foreground, int background) {
  return std::string("3") + Digit(foreground) + ";4" + Digit(background);
}

bool NormalOrBold(int mode) { return mode == kModeNormal || mode == kModeBold; }

}  // namespace

// Holds for 0 to 99: 7 gives "07" and 80 gives "80", but from 100 on the first character is no
// longer a digit.
std::string TwoDigits(int n) {
  std::string out;
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
  return out;
}

// The parameters come column first but the form is row first: column 5, row 12 gives ESC
// "[12;05H".
std::string CursorPositionForm(int column, int row) {
  return std::string("\x1B[") + TwoDigits(row) + ";" + TwoDigits(column) + "H";
}

std::string ColourFormOf(int mode, int foreground, int background) {
  const std::string colours = ColourPair(foreground, background);
  switch (mode) {
    case kModeNormal: return "\x1B[0;" + colours + "m";
    case kModeBold: return "\x1B[1;" + colours + "m";
    case kModeBlink: return "\x1B[" + colours + ";5m";
    case kModeReverse: return "\x1B[" + colours + ";7m";
    default: return {};
  }
}

// ---------------------------------------------------------------- the file

void ArtStream::Create(const std::string& name) {
  file_.Create(name);
  book_ = ArtBookkeeping{};
  Count(ArtItem::kStart);
}

// `kept` must describe this very file's end, because Follows and Noted leave out forms on the
// strength of it.
void ArtStream::Resume(const std::string& name, const ArtBookkeeping& kept) {
  if (file_.is_open()) file_.Close();
  file_.OpenAppend(name);
  book_ = kept;
}

void ArtStream::Opening() {
  WriteBoth(kArtOpening);
  Count(ArtItem::kOpening);
}

void ArtStream::Commit() { file_.Commit(); }

int16_t ArtStream::Finish(int16_t highest_row, std::string_view trailing) {
  // Rows from 23 up are written as 22, 3 as 2, and 2 stays 2. The pieces below are those
  // kClosingBytes adds up, so a change to them belongs in core/art_ends.h too.
  highest_row = static_cast<int16_t>(ClosingRow(highest_row));
  Write(kClosingReturn);
  Write(std::string(kClosingRowStart) + TwoDigits(highest_row) + std::string(kClosingRowEnd));
  Write(kClosingColours);
  Write(static_cast<uint8_t>(kArtFileEnd));
  if (!trailing.empty()) Write(trailing);
  file_.Close();
  return highest_row;
}

// ---------------------------------------------------------------- the recording

void ArtStream::CheckLineLength() {
  // An item can add more than one to the count, which may pass the budget without landing on it,
  // hence >= and not ==.
  if (book_.lineByteCount >= kLineBudget) {
    Write(kLineBreak);
    Count(ArtItem::kLineBreak);
  }
}

void ArtStream::CursorTo(int column, int row) {
  CheckLineLength();
  Write(CursorPositionForm(column, row));
  Count(ArtItem::kCursorPosition);
  CheckLineLength();
}

void ArtStream::ColourForm(int mode, int foreground, int background) {
  const std::string form = ColourFormOf(mode, foreground, background);
  // Returning here keeps a mode without a form from being counted or causing a line break.
  if (form.empty()) return;
  // Only the Normal and Bold forms check the line first.
  if (NormalOrBold(mode)) CheckLineLength();
  Write(form);
  Count(ArtItem::kColourForm);
  CheckLineLength();
}

void ArtStream::ForceColourForm(int16_t marker) { book_.lastEmittedMode = marker; }

void ArtStream::Character(uint8_t character, const ArtPen& pen) {
  if (!book_.Noted(pen.mode, pen.foreground, pen.background)) {
    // ColourForm checks first for Normal and Bold alone, so this is the check ahead of a Blink or
    // Reverse form.
    CheckLineLength();
    ColourForm(pen.mode, pen.foreground, pen.background);
    // In Blink and Reverse the display keeps the colours the status line set.
    if (NormalOrBold(pen.mode)) DisplayColours(pen.displayMode, pen.foreground, pen.background);
  }
  Write(character);
  display_.WriteCon(character);
  Count(ArtItem::kCharacter);
  CheckLineLength();
  // Noted after the character is out, so a run in one pen carries one form: three characters in
  // Bold 4 on 0 give ESC "[1;34;40m" and then three bare bytes.
  Note(pen.mode, pen.foreground, pen.background);
}

// After column 12 of row 5 just column 13 of row 5 follows. Column 1 of row 6 does not follow
// column 80 of row 5, so a new row gets a cursor position.
bool ArtStream::Follows(int column, int row) const {
  return row == book_.lastWrittenRow && book_.lastWrittenColumn + 1 == column;
}

void ArtStream::WrittenAt(int column, int row) {
  book_.lastWrittenColumn = static_cast<int16_t>(column);
  book_.lastWrittenRow = static_cast<int16_t>(row);
}

void ArtStream::Note(int16_t mode, int16_t foreground, int16_t background) {
  book_.lastEmittedMode = mode;
  book_.lastEmittedForeground = foreground;
  book_.lastEmittedBackground = background;
}

void ArtStream::CharacterAt(uint8_t character, int column, int row, const ArtPen& pen, Place place) {
  if (place == Place::kAlways || !Follows(column, row)) CursorTo(column, row);
  Character(character, pen);
  WrittenAt(column, row);
}

void ArtStream::PlaceUnlessNext(int column, int row) {
  if (!Follows(column, row)) CursorTo(column, row);
}

// PlaceUnlessNext has to come before this call, since WrittenAt moves the cell that Follows
// compares with.
void ArtStream::TypedCharacter(uint8_t character, int column, int row, const ArtPen& pen) {
  WrittenAt(column, row);
  Character(character, pen);
  Count(ArtItem::kTypedCharacter);
  CheckLineLength();
}

void ArtStream::RowCharacter(uint8_t character) {
  Write(character);
  Count(ArtItem::kRowCharacter);
  CheckLineLength();
}

void ArtStream::Row(std::string_view characters) {
  for (char c : characters) RowCharacter(static_cast<uint8_t>(c));
}

// The noted colours stay those of the last character, so the caller must put the pen's colours
// back in the file after the fill, as WholeScreenFill does with EmitCurrentColours.
void ArtStream::FillColourForm(int mode, int foreground, int background) {
  Write(ColourFormOf(mode, foreground, background));
  Count(ArtItem::kFillColourForm);
}

void ArtStream::FillRowStart(int row) {
  Write("\x1B[" + TwoDigits(row) + ";1H");
  Count(ArtItem::kFillRowStart);
  CheckLineLength();
  // Column 0 means nothing is written in the row yet; the first FillCharacter makes it 1 and the
  // eightieth 80.
  WrittenAt(0, row);
}

void ArtStream::FillCharacter(uint8_t character) {
  Write(character);
  Count(ArtItem::kFillCharacter);
  CheckLineLength();
  // The replay's cursor moves on with each character.
  ++book_.lastWrittenColumn;
}

void ArtStream::ScrollStep() {
  CheckLineLength();
  WriteBoth("\x1B[0;37;40m");
  Count(ArtItem::kScrollColourReset);
  CheckLineLength();
  // Row 24 holds the display's status line, which the scroll below would otherwise carry up into
  // canvas row 23.
  display_.WriteCon("\x1B[24;1H\x1B[K");
  WriteBoth("\x1B[25;80H ");
  Count(ArtItem::kScrollCorner);
  WriteBoth("\x1B[23;01H");
  Count(ArtItem::kScrollBackToRow23);
  CheckLineLength();
}

void ArtStream::HalfBlockColours(int foreground, int background) {
  // The mask drops the bright bit, so 12 is written as 4; the comparison below uses the unmasked
  // values.
  WriteBoth("\x1B[" + ColourPair(foreground & 7, background & 7) + "m");
  Count(ArtItem::kHalfBlockColours);
  CheckLineLength();
  // If the last colour form said otherwise, the next character must carry
  // its form, or after a change back to those colours it would replay in
  // these.
  if (book_.lastEmittedForeground != foreground || book_.lastEmittedBackground != background) {
    ForceColourForm();
  }
}

// Modes other than Bold and Blink get no prefix. Bold 12 on 1 gives ESC "[1;34;41m" and the
// character, and the noted colours are left alone.
void ArtStream::HalfBlockVariant(uint8_t character, int mode, int foreground, int background) {
  std::string form = "\x1B[";
  if (mode == kModeBold) form += "1;";
  if (mode == kModeBlink) form += "5;";
  form += ColourPair(foreground & 7, background & 7) + "m";
  form += static_cast<char>(character);
  WriteBoth(form);
  Count(mode == kModeNormal ? ArtItem::kHalfBlockVariantNormal : ArtItem::kHalfBlockVariantOther);
  CheckLineLength();
}

void ArtStream::ExactCell(int column, int row, Cell cell, Place place) {
  // PC order becomes ANSI order here: attribute 0x1E, bright 6 on 1, is recorded as Bold 3 on 4,
  // ESC "[1;33;44m".
  const int16_t foreground = static_cast<int16_t>(ColourOrderMap(cell.attribute));
  const int16_t background = static_cast<int16_t>(ColourOrderMap(cell.attribute >> 4));
  const int16_t mode = (cell.attribute & kBrightBit) != 0 ? kModeBold : kModeNormal;
  const bool blink = (cell.attribute & kBlinkBit) != 0;
  if (place == Place::kAlways || !Follows(column, row)) CursorTo(column, row);
  // A blinking cell is noted below with a marker instead of its mode, so two blinking cells in a
  // row each get both forms.
  if (blink || !book_.Noted(mode, foreground, background)) {
    ColourForm(mode, foreground, background);
    if (blink) ColourForm(kModeBlink, foreground, background);
  }
  display_.PutCell(CellIndexOf(column, row), cell.character, cell.attribute);
  Write(cell.character);
  Count(ArtItem::kCharacter);
  CheckLineLength();
  WrittenAt(column, row);
  // Only a full form sets the colours after a Blink form.
  Note(blink ? kForceColourForm : mode, foreground, background);
}

void ArtStream::MusicString(int row, std::string_view tune) {
  CursorTo(1, row);
  Write("\x1B[s\r\n");
  Write("\x1B[" + std::string(tune) + static_cast<char>(kMusicEnd) + "\x1B[u");
  Count(ArtItem::kMusicString, static_cast<int>(tune.size()));
  CheckLineLength();
  // Column 0 makes column 1 of this row the one that follows, so a character there needs no cursor
  // position.
  WrittenAt(0, row);
}

void ArtStream::DisplayColours(int mode, int foreground, int background) {
  display_.WriteCon("\x1B[" + std::to_string(mode) + ";" + ColourPair(foreground, background) + "m");
}

void ArtStream::WriteBoth(std::string_view bytes) {
  display_.WriteCon(bytes);
  Write(bytes);
}

void ArtStream::Count(ArtItem item, int length) { book_.lineByteCount = CountAfter(book_.lineByteCount, item, length); }

// ---------------------------------------------------------------- the editor's

void EmitCharacter(Editor& ed, uint8_t character) { ed.art.Character(character, ed.st.pen()); }

void EmitCharacterAt(Editor& ed, uint8_t character) {
  ed.art.CharacterAt(character, ed.st.cursorColumn, ed.st.cursorRow, ed.st.pen());
}

// Uses attributeMode, while a recorded character's form goes by emitMode. Nothing is noted, so the
// next character may still write a form of its own.
void EmitCurrentColours(Editor& ed) { ed.art.ColourForm(ed.st.attributeMode, ed.st.foreground, ed.st.background); }

void DisplayWrite(Editor& ed, std::string_view bytes) { ed.pc.WriteCon(bytes); }
void DisplayWrite(Editor& ed, uint8_t byte) { ed.pc.WriteCon(byte); }

}  // namespace ansireel

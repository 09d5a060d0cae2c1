/*
 * Draws the music editor's text from ed.music, which it reads and does not change. DrawMusicScreen
 * paints the whole layout onto a cleared screen; afterwards the smaller functions repaint single
 * rows in place. Since a write erases nothing beyond its own cells, texts that vary carry padding
 * blanks to cover a longer value shown before. All of them write through MusicWriteAt, which keeps
 * text inside its row.
 */
#include "music_editor/music_screen.h"

#include <iterator>
#include <string>

#include "pc/text_screen.h"

namespace ansireel {

namespace {

// The label "Enter Music Note :" fills columns 1 to 18, so the tune begins after one blank and its
// character p stands in column 19 + p. Edit mode's marker relies on this start.
constexpr int kStringColumn = 20;
constexpr int kStringRow = 19;
constexpr int kNoteEntryBlanks = 52;

// clang-format off
// The help lines, one a row from row 4, at column 50.
constexpr const char* kHelpLines[] = {
    "Space Bar will play String",
    "P writes P with duration  ",
    "Return Key Imbeds String  ",
    "  (writes to ANSI File)   ",
    "Period writes Sustain `.` ",
    "BackSpace erases last note",
    "  `<` and `>` are entered ",
    "   `#`  is   entered      ",
    "  `+` and `-` are entered ",
    " F-9 Shortens Duration    ",
    " F-10 Lengthens Duration  ",
    " F-1 Raises Default Octave",
    " F-2 Lowers Default Octave",
};
// clang-format on
static_assert(std::size(kHelpLines) == 13);

// Two pieces, padded so that they cover row 25 whatever was there before.
constexpr const char* kCreditLeft = "Tunes sound through the ansireel music player    ";
constexpr const char* kCreditRight = "ANSI music on the PC speaker   ";
// The right piece is written at column 50, straight after these 49 characters; 49 + 31 fills the
// 80 columns.
static_assert(std::char_traits<char>::length(kCreditLeft) == 49);
static_assert(std::char_traits<char>::length(kCreditRight) == 31);

}  // namespace

void MusicWriteAt(Editor& ed, int column, int row, std::string_view text) {
  // From column 82 on, the count below would be negative and turn into a huge size_t, which cuts
  // nothing. At column 50 it is 31.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  ed.pc.MoveCursor(column, row);
  ed.pc.WriteDirect(text.substr(0, static_cast<size_t>(kColumns - column + 1)));
}

void DrawMusicScreen(Editor& ed) {
  MusicWriteAt(ed, 1, 1, "Press TAB to cancel String");
  MusicWriteAt(ed, 30, 1, "Press T first to Change Tempo, Default is 120");
  MusicWriteAt(ed, 50, 2, "Letter Notes A B C D E F G");
  MusicWriteAt(ed, 50, 3, "will play as Key is pressed");
  MusicWriteAt(ed, 1, 4, "   C#     D#            F#     G#     A#    ");
  MusicWriteAt(ed, 1, 5, "C      D      E      F      G      A      B ");
  int row = 4;
  for (const char* line : kHelpLines) MusicWriteAt(ed, 50, row++, line);
  MusicWriteAt(ed, 10, 7, "      KEY of " + ed.music.keyName + "   ");
  MusicWriteAt(ed, 1, 9, "MFMN = Normal, MFML = Legato, MFMS = Staccato");
  MusicWriteAt(ed, 1, 12, "Write shortest music Phrases possible");
  MusicWriteAt(ed, 1, 13, "  as long as continuity is preserved");
  ShowDurationLine(ed);
  MusicWriteAt(ed, 1, 16, "Last String =");
  MusicWriteAt(ed, 1, 17, ed.music.lastString);
  // The accidental flags outlive a tune, so a fresh screen shows one still
  // pending.
  if (ed.music.sharpPending) {
    // Sharp is tested first, as in BuildNote, so the label names the accidental the next note will
    // take.
    ShowAccidental(ed, "Sharp ON ");
  } else if (ed.music.flatPending) {
    ShowAccidental(ed, "Flat  ON ");
  }
  MusicWriteAt(ed, 1, kStringRow, "Enter Music Note :");
  ShowMusicString(ed, kNoteEntryBlanks);
  MusicWriteAt(ed, 1, 21, " ALT-E enters Edit Mode, ESC exits ");
  ShowOctaveLine(ed, false);
  MusicWriteAt(ed, 4, 23, "ESC to EXIT,   ALT-E to EDIT, Up-Down Arrow to change Octave Default");
  ShowCreditLine(ed);
}

void RedisplayMusic(Editor& ed) {
  MusicWriteAt(ed, 1, 16, "Last String =");
  MusicWriteAt(ed, 1, 17, ed.music.lastString);
  ShowMusicString(ed, kNoteEntryBlanks);
}

void ShowMusicString(Editor& ed, int blanks) {
  // The blanks go first because the tune may have become shorter; their count must not be
  // negative. From column 20, at most 61 characters of the tune show.
  MusicWriteAt(ed, kStringColumn, kStringRow, std::string(static_cast<size_t>(blanks), ' '));
  MusicWriteAt(ed, kStringColumn, kStringRow, ed.music.musicString);
}

void ShowCreditLine(Editor& ed) {
  MusicWriteAt(ed, 1, 25, kCreditLeft);
  MusicWriteAt(ed, 50, 25, kCreditRight);
}

void ShowOctaveLine(Editor& ed, bool after_extended_key) {
  const std::string lead = after_extended_key ? "  " : " ";
  MusicWriteAt(ed, 50, 21, lead + "^ v ^ v  Octave   = " + ed.music.octaveText + "  ");
}

void ShowDurationLine(Editor& ed) {
  // The two blanks wipe the second digit when 16 becomes 8.
  MusicWriteAt(ed, 5, 15, "F-9, F-10 Default Duration = " + std::to_string(ed.music.duration) + "  ");
}

void ShowAccidental(Editor& ed, std::string_view text) { MusicWriteAt(ed, 30, 17, text); }

}  // namespace ansireel

/*
 * Builds and edits the tune's text in MusicEditorState, with no drawing or sound. A fresh tune is
 * the opening "MFMNO2"; notes such as "C+4" and commands are added behind it and erased from the
 * end, or changed in place by ApplyEditKey. Two octaves are kept: the default one, and
 * writtenOctave, the one notes are built with. BuildNote uses writtenOctave and durationText as
 * they stand, so SyncOctaveAndDuration has to run after a change of default and before the next
 * note.
 */
#include "music_editor/music_string.h"

#include <algorithm>
#include <string>

#include "pc/key_codes.h"

namespace ansireel {

namespace {

constexpr size_t kTuneCapacity = decltype(MusicEditorState::musicString)::capacity();

char OctaveDigit(int octave) { return static_cast<char>('0' + octave); }
bool IsNoteLetter(char c) { return c >= 'A' && c <= 'G'; }
bool IsAccidental(char c) { return c == '-' || c == '+' || c == '#'; }
// The digits and * + , - . /
bool IsDigitLike(char c) { return c >= 42 && c <= 57; }

// The character at 1-based position p, or 0 when there is none.
char At(const std::string& s, int p) { return p >= 1 && p <= static_cast<int>(s.size()) ? s[p - 1] : '\0'; }

}  // namespace

// The accidental flags are left alone, so a sharp typed before Tab still applies to the next
// tune's first note.
void StartTuneFields(MusicEditorState& st) {
  if (st.stringsWritten < 1) st.lastString = "";
  st.octave = 2;
  st.duration = 4;
  st.octaveText = "O2";
  st.musicPrefix = "MFMN";
  st.writtenOctave = 2;
  st.musicString = st.musicPrefix + st.octaveText;
  st.keyName = "C";
  st.noteText.clear();
  st.durationText = "4";
}

void AppendToTune(MusicEditorState& st, std::string_view text) { st.musicString += text; }

std::string_view BuildNote(MusicEditorState& st, char letter) {
  std::string note(1, letter);
  std::string_view message;
  if (st.sharpPending) {
    note += '+';  // "#" and "=" are written as "+" too
    message = "Sharp OFF";
  } else if (st.flatPending) {
    note += '-';
    message = "Flat  OFF";
  }
  note += st.durationText;
  // The preview text names the octave, the tune's copy does not: a C with a sharp pending at
  // octave 2 and duration 4 gives "O2C+4" here and adds "C+4" to the tune.
  st.noteText = std::string("O") + OctaveDigit(st.writtenOctave) + note;
  AppendToTune(st, note);
  st.sharpPending = false;
  st.flatPending = false;
  return message;
}

void SyncOctaveAndDuration(MusicEditorState& st) {
  // On a fresh "MFMNO2" the opening's own command is the one replaced, so it becomes "MFMNO3" with
  // its length unchanged.
  if (st.octave != st.writtenOctave) {
    std::string s = st.musicString.str();
    // Octave changes with no note between them leave one command.
    if (s.size() >= 2 && s[s.size() - 2] == 'O') s.resize(s.size() - 2);
    st.musicString = s + st.octaveText;
    st.writtenOctave = st.octave;
  }
  st.durationText = std::to_string(st.duration);
}

void EraseLastNote(MusicEditorState& st) {
  std::string s = st.musicString.str();
  int n = static_cast<int>(s.size());
  const char before_last = At(s, n - 1);
  const char last = At(s, n);
  // Tested first: in "C+4" the last character is a plain digit, and a cut of two would leave the
  // letter behind.
  if (IsAccidental(before_last)) {
    n -= 3;  // letter, accidental, one-digit length
  } else if (last == '.' || last == '<' || last == '>' || last == '+' || last == '-') {
    n -= 1;
  } else if (n > kOpeningLength + 1) {
    n -= 2;  // letter and one-digit length, a pause, or an octave command
  }
  s.resize(static_cast<size_t>(std::max(n, 0)));
  if (n == kOpeningLength) s[kOpeningLength - 1] = OctaveDigit(st.octave);
  st.musicString = s;
}

void ApplyEditKey(MusicEditorState& st, uint8_t key, uint8_t scan_code) {
  std::string s = st.musicString.str();
  const int length = static_cast<int>(s.size());
  const int p = st.editColumn - kTuneColumnOffset;
  const char here = At(s, p);
  const char left = At(s, p - 1);
  const char right = At(s, p + 1);
  // Each use has first matched `here` against a real character; outside the string `here` is 0, so
  // the index stays valid.
  auto replace = [&](char c) { s[static_cast<size_t>(p - 1)] = c; };
  // Insertions stop where the string is full, rather than cutting its end.
  auto insert = [&](std::string_view text) {
    if (p < 1 || p - 1 > length || s.size() + text.size() > kTuneCapacity) return;
    s.insert(static_cast<size_t>(p - 1), text);
  };

  if (key == 0) {
    if (scan_code == kScanLeft) {
      if (st.editColumn > kArticulationColumn) --st.editColumn;
    } else if (scan_code == kScanRight) {
      if (st.editColumn < length + kTuneColumnOffset) ++st.editColumn;
    } else if (scan_code == kScanDelete && length > kOpeningLength && here != '\0') {
      if (here == '.' || IsAccidental(here) || here == '<' || here == '>' || IsNoteLetter(here) || here == 'P' ||
          (here >= '0' && here <= '9')) {
        s.erase(static_cast<size_t>(p - 1), 1);
      } else if (here == 'O') {
        s.erase(static_cast<size_t>(p - 1), 2);  // the command and its digit
      }
      st.editColumn =
          static_cast<int16_t>(std::min<int>(st.editColumn, static_cast<int>(s.size()) + kTuneColumnOffset));
    }
    st.musicString = s;
    return;
  }

  const char k = static_cast<char>(key);
  if (k == 'L' || k == 'N' || k == 'S') {
    if (st.editColumn == kArticulationColumn && (here == 'L' || here == 'N' || here == 'S')) replace(k);
  } else if (k == '<' && here == '>') {
    replace('<');
  } else if (k == '>' && here == '<') {
    replace('>');
  } else if (k >= '0' && k <= '8') {
    if (left == 'O') {
      // A 7 or 8 becomes 6, as the player would take an octave digit above 6 as 4.
      if (IsDigitLike(here) && p >= 6) replace(std::min(k, '6'));
    } else if (IsNoteLetter(left) && here >= 42 && here <= 56 && p >= 6) {
      replace(k == '0' || k == '7' ? '4' : k);
    }
  } else if ((k == '+' || k == '=' || k == '#' || k == '-') && IsDigitLike(here) && IsNoteLetter(left) &&
             !IsAccidental(right) && p >= 7) {
    insert(k == '=' ? "+" : std::string_view(&k, 1));
  } else if ((k == '+' || k == '#' || k == '-') && IsAccidental(here)) {
    replace(k);
  } else if (IsNoteLetter(k)) {
    if (IsNoteLetter(here) && p >= 7) replace(k);
  } else if (k == '.') {
    // The dot goes in front of the character under the marker and so lengthens the note before it:
    // on the C of "D4C4" it gives "D4.C4".
    if (IsDigitLike(right) && p >= 7) insert(".");
  } else if (k == '<' || k == '>') {
    if (IsDigitLike(left) && p >= 9) insert(std::string_view(&k, 1));
  } else if (k == 'P') {
    // P8 rests half a beat, 250 ms at tempo 120. Position 9 is the first after an opening of six
    // characters and one plain note.
    if (IsNoteLetter(here) && p >= 9) insert("P8");
  }
  st.musicString = s;
}

}  // namespace ansireel

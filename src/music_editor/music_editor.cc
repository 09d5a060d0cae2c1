#include "music_editor/music_editor.h"

#include <string>

#include "core/art_stream.h"
#include "editor/features.h"
#include "core/read_key.h"
#include "core/cursor_and_overlay.h"
#include "core/status_line.h"
#include "music/music_player.h"
#include "music_editor/music_screen.h"
#include "music_editor/music_string.h"
#include "pc/key_codes.h"
#include "screens/overlay.h"

namespace ansireel {

namespace {

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

// A plain key upper-cased; an extended key as it is.
PcKey ReadMusicKey(Editor& ed) {
  const PcKey k = ReadKey(ed);
  return k.plain() ? PcKey::Plain(Upper(k.code())) : k;
}

void StartTune(Editor& ed) {
  StartTuneFields(ed.st);
  ed.pc.ClearTextScreen();
  DrawMusicScreen(ed);
}

void PlayTune(Editor& ed, const std::string& tune) {
  ResetPlayer(ed.player);
  PlayMusicString(ed.pc, ed.player, tune);
}

void Preview(Editor& ed) {
  SyncOctaveAndDuration(ed.st);
  RedisplayMusic(ed);
  // The note alone, at the start tempo and articulation.
  PlayTune(ed, ed.st.noteText);
}

void EditMode(Editor& ed) {
  EditorState& st = ed.st;
  MusicWriteAt(ed, 1, 25, " Delete works, but the program tries to restrict characters added and deleted.");
  st.editColumn = static_cast<int16_t>(static_cast<int>(st.musicString.size()) / 2 + kArticulationColumn);
  for (;;) {
    MusicWriteAt(ed, 1, 20, "Right Arrow --->");
    MusicWriteAt(ed, st.editColumn, 20, "\xDF      <--- Left Arrow ");
    ShowMusicString(ed, 44);
    while (!ed.pc.KeyWaiting()) {
    }
    MusicWriteAt(ed, st.editColumn, 20, " ");
    const PcKey k = ReadMusicKey(ed);
    if (k.code() == kKeyEsc || k.code() == kKeyReturn) {
      MusicWriteAt(ed, 1, 20, std::string(76, ' '));
      return;
    }
    if (k.code() == kKeySpace) {
      // No reset: what the last tune left in force still holds.
      PlayMusicString(ed.pc, ed.player, st.musicString.str());
      continue;
    }
    ApplyEditKey(st, k.code(), k.scan());
  }
}

void ExtendedKey(Editor& ed, uint8_t scan) {
  EditorState& st = ed.st;
  switch (scan) {
    case kScanF1:
    case kScanUp:
      if (st.octave < 6) ++st.octave;
      break;
    case kScanF2:
    case kScanDown:
      if (st.octave > 0) --st.octave;
      break;
    case kScanF9:
      if (st.duration < 64) st.duration = static_cast<int16_t>(st.duration * 2);
      break;
    case kScanF10:
      if (st.duration > 1) st.duration = static_cast<int16_t>(st.duration / 2);
      break;
    case kScanAltE: EditMode(ed); break;
    default: break;
  }
  st.octaveText = std::string("O") + static_cast<char>('0' + st.octave);
  SyncOctaveAndDuration(st);
  ShowOctaveLine(ed, true);
  ShowDurationLine(ed);
}

// Over the length limit: the key is lost and one more note goes.
void TrimLongTune(Editor& ed) {
  EraseLastNote(ed.st);
  const int column = static_cast<int>(ed.st.musicString.size()) + 24;
  MusicWriteAt(ed, column, 19, "Max ");
  ed.pc.Pause(500);
  MusicWriteAt(ed, column, 19, "      ");
}

void ShiftOctave(Editor& ed, char shift) {
  EditorState& st = ed.st;
  AppendToTune(st, std::string(1, shift));
  RedisplayMusic(ed);
  if (shift == '<' && st.octave > 0) --st.octave;
  if (shift == '>' && st.octave < 6) ++st.octave;
  st.writtenOctave = st.octave;
}

}  // namespace

void WriteMusicString(Editor& ed) {
  EditorState& st = ed.st;
  st.lastString = st.musicString;
  MusicWriteAt(ed, 10, 10, "String Written to File");
  ed.art.MusicString(st.cursorRow, st.musicString.str());
  ed.pc.Pause(2000);
  MusicWriteAt(ed, 10, 10, std::string(47, ' '));
  ++st.stringsWritten;
}

void MusicEditor(Editor& ed) {
  EditorState& st = ed.st;
  StartTune(ed);
  for (;;) {
    ShowCreditLine(ed);
    RedisplayMusic(ed);
    if (st.musicString.size() < kOpeningLength + 1) st.musicString = st.musicPrefix + st.octaveText;
    const PcKey k = ReadMusicKey(ed);
    if (static_cast<int>(st.musicString.size()) > kLongestTune) {
      TrimLongTune(ed);
      continue;
    }
    if (k.extended()) {
      ExtendedKey(ed, k.scan());
      RedisplayMusic(ed);
      continue;
    }
    const char c = static_cast<char>(k.code());
    switch (k.code()) {
      case '.':
        AppendToTune(st, ".");
        RedisplayMusic(ed);
        break;
      case kKeyEsc: ed.pc.ClearTextScreen(); return;
      case kKeySpace: PlayTune(ed, st.musicString.str()); break;
      case kKeyReturn:
        WriteMusicString(ed);
        StartTune(ed);
        break;
      case kKeyTab: StartTune(ed); break;
      case kKeyBackspace:
        EraseLastNote(st);
        RedisplayMusic(ed);
        break;
      case 'P':
        AppendToTune(st, "P" + st.durationText);
        RedisplayMusic(ed);
        break;
      case '-':
        st.flatPending = true;
        RedisplayMusic(ed);
        ShowAccidental(ed, "Flat  ON ");
        break;
      case '+':
      case '=':
      case '#':
        st.sharpPending = true;
        RedisplayMusic(ed);
        ShowAccidental(ed, "Sharp ON ");
        break;
      case '<':
      case '>': ShiftOctave(ed, c); break;
      case 'T':
        if (st.musicString.size() == kOpeningLength) {
          AppendToTune(st, "T150");
          RedisplayMusic(ed);
        }
        break;
      case 'L':
      case 'N':
      case 'S':
        // A change of articulation within the tune, once it has notes.
        if (st.musicString.size() > 8) {
          AppendToTune(st, std::string("M") + c);
          RedisplayMusic(ed);
        }
        break;
      default:
        if (c >= 'A' && c <= 'G') {
          const std::string_view message = BuildNote(st, c);
          if (!message.empty()) ShowAccidental(ed, message);
          Preview(ed);
        } else if (k.code() >= 1 && k.code() <= 64) {
          Preview(ed);  // the last note again, the tune unchanged
        }
        break;
    }
  }
}

void OpenMusicEditor(Editor& ed) {
  EnterOverlay(ed);
  MusicEditor(ed);
  LeaveOverlay(ed);
  ReturnFromOverlay(ed);
  RedrawStatusLine(ed);
}

}  // namespace ansireel

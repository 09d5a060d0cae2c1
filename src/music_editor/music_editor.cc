/*
 * Runs the keyboard loop that composes a tune, plays it and puts it into the art stream. The loop
 * keeps the tune in ed.music: a key changes its text through the string helpers, the screen
 * helpers redraw it, and PlayTune sounds either the newest note or the whole tune through
 * ed.player. Extended keys go to ExtendedKey, which changes the default octave and duration or
 * enters EditMode, a second loop over the same tune. Return writes the tune before starting a
 * fresh one, because starting resets its text.
 */
#include "music_editor/music_editor.h"

#include <string>

#include "core/art_stream.h"
#include "core/cursor_and_overlay.h"
#include "core/read_key.h"
#include "core/status_line.h"
#include "music/music_player.h"
#include "music_editor/music_screen.h"
#include "music_editor/music_string.h"
#include "pc/key_codes.h"
#include "screens/overlay.h"
#include "system/ascii_case.h"

namespace ansireel {

namespace {


// A plain key upper-cased; an extended key as it is.
PcKey ReadMusicKey(Editor& ed) {
  const PcKey k = ReadKey(ed);
  return k.plain() ? PcKey::Plain(static_cast<uint8_t>(AsciiUpper(static_cast<char>(k.code())))) : k;
}

// The fields are reset first, since the layout is drawn from them.
void StartTune(Editor& ed) {
  StartTuneFields(ed.music);
  ed.pc.ClearTextScreen();
  DrawMusicScreen(ed);
}

// A tune played here starts from a reset, so a tempo or articulation left by an earlier one does
// not carry into it. The reset also sets octave 4, which is why a previewed note brings its own
// octave command.
void PlayTune(Editor& ed, const std::string& tune) {
  ResetPlayer(ed.player);
  PlayMusicString(ed.pc, ed.player, tune);
}

void Preview(Editor& ed) {
  SyncOctaveAndDuration(ed.music);
  RedisplayMusic(ed);
  // The note alone, at the start tempo and articulation.
  PlayTune(ed, ed.music.noteText);
}

void EditMode(Editor& ed) {
  MusicWriteAt(ed, 1, 25, " Delete works, but the program tries to restrict characters added and deleted.");
  ed.music.editColumn = static_cast<int16_t>(static_cast<int>(ed.music.musicString.size()) / 2 + kArticulationColumn);
  for (;;) {
    MusicWriteAt(ed, 1, 20, "Right Arrow --->");
    MusicWriteAt(ed, ed.music.editColumn, 20, "\xDF      <--- Left Arrow ");
    ShowMusicString(ed, 44);
    while (!ed.pc.KeyWaiting()) {
    }
    // The marker's cell is blanked before the key can move it right; a move left is covered by the
    // blank that ends the arrow text.
    MusicWriteAt(ed, ed.music.editColumn, 20, " ");
    const PcKey k = ReadMusicKey(ed);
    if (k.code() == kKeyEsc || k.code() == kKeyReturn) {
      MusicWriteAt(ed, 1, 20, std::string(76, ' '));
      return;
    }
    if (k.code() == kKeySpace) {
      // No reset: what the last tune left in force still holds.
      PlayMusicString(ed.pc, ed.player, ed.music.musicString.str());
      continue;
    }
    ApplyEditKey(ed.music, k.code(), k.scan());
  }
}

void ExtendedKey(Editor& ed, uint8_t scan) {
  switch (scan) {
    case kScanF1:
    case kScanUp:
      if (ed.music.octave < 6) ++ed.music.octave;
      break;
    case kScanF2:
    case kScanDown:
      if (ed.music.octave > 0) --ed.music.octave;
      break;
    case kScanF9:
      if (ed.music.duration < 64) ed.music.duration = static_cast<int16_t>(ed.music.duration * 2);
      break;
    case kScanF10:
      if (ed.music.duration > 1) ed.music.duration = static_cast<int16_t>(ed.music.duration / 2);
      break;
    case kScanAltE: EditMode(ed); break;
    default: break;
  }
  // The text is set before the sync, which appends it when the octave differs from the written
  // one: Up after "MFMNO2C4" gives "MFMNO2C4O3".
  ed.music.octaveText = std::string("O") + static_cast<char>('0' + ed.music.octave);
  SyncOctaveAndDuration(ed.music);
  ShowOctaveLine(ed, true);
  ShowDurationLine(ed);
}

// Over the length limit: the key is lost and one more note goes.
void TrimLongTune(Editor& ed) {
  EraseLastNote(ed.music);
  const int column = static_cast<int>(ed.music.musicString.size()) + 24;
  MusicWriteAt(ed, column, 19, "Max ");
  ed.pc.Pause(500);
  MusicWriteAt(ed, column, 19, "      ");
}

// The player moves its own octave on these characters and stops at 0 and 6, so the editor's octave
// follows with the same limits. Setting writtenOctave keeps the next sync from adding an O command
// for a change the tune already holds: after "O2C4>" the next note is previewed in O3.
void ShiftOctave(Editor& ed, char shift) {
  AppendToTune(ed.music, std::string(1, shift));
  RedisplayMusic(ed);
  if (shift == '<' && ed.music.octave > 0) --ed.music.octave;
  if (shift == '>' && ed.music.octave < 6) ++ed.music.octave;
  ed.music.writtenOctave = ed.music.octave;
}

}  // namespace

void WriteMusicString(Editor& ed) {
  EditorState& st = ed.st;
  ed.music.lastString = ed.music.musicString;
  MusicWriteAt(ed, 10, 10, "String Written to File");
  ed.art.MusicString(st.cursorRow, ed.music.musicString.str());
  ed.pc.Pause(2000);
  MusicWriteAt(ed, 10, 10, std::string(47, ' '));
  // A count above zero keeps StartTuneFields from clearing lastString.
  ++ed.music.stringsWritten;
}

void MusicEditor(Editor& ed) {
  StartTune(ed);
  for (;;) {
    ShowCreditLine(ed);
    RedisplayMusic(ed);
    if (ed.music.musicString.size() < kOpeningLength + 1) ed.music.musicString = ed.music.musicPrefix + ed.music.octaveText;
    const PcKey k = ReadMusicKey(ed);
    // Tested before the key is looked at, so Esc, Return and the extended keys are dropped here as
    // well.
    if (static_cast<int>(ed.music.musicString.size()) > kLongestTune) {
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
        AppendToTune(ed.music, ".");
        RedisplayMusic(ed);
        break;
      case kKeyEsc: ed.pc.ClearTextScreen(); return;
      case kKeySpace: PlayTune(ed, ed.music.musicString.str()); break;
      case kKeyReturn:
        WriteMusicString(ed);
        StartTune(ed);
        break;
      case kKeyTab: StartTune(ed); break;
      case kKeyBackspace:
        EraseLastNote(ed.music);
        RedisplayMusic(ed);
        break;
      case 'P':
        AppendToTune(ed.music, "P" + ed.music.durationText);
        RedisplayMusic(ed);
        break;
      case '-':
        ed.music.flatPending = true;
        RedisplayMusic(ed);
        ShowAccidental(ed, "Flat  ON ");
        break;
      case '+':
      case '=':
      case '#':
        ed.music.sharpPending = true;
        RedisplayMusic(ed);
        ShowAccidental(ed, "Sharp ON ");
        break;
      case '<':
      case '>': ShiftOctave(ed, c); break;
      case 'T':
        // Allowed only on a bare opening, so that the tempo comes before the notes; T150 makes a
        // quarter note 60 / 150 x 1000 = 400 ms.
        if (ed.music.musicString.size() == kOpeningLength) {
          AppendToTune(ed.music, "T150");
          RedisplayMusic(ed);
        }
        break;
      case 'L':
      case 'N':
      case 'S':
        // A change of articulation within the tune, once it has notes.
        if (ed.music.musicString.size() > 8) {
          AppendToTune(ed.music, std::string("M") + c);
          RedisplayMusic(ed);
        }
        break;
      default:
        if (c >= 'A' && c <= 'G') {
          const std::string_view message = BuildNote(ed.music, c);
          if (!message.empty()) ShowAccidental(ed, message);
          Preview(ed);
        } else if (k.code() >= 1 && k.code() <= 64) {
          // Before the first note noteText is empty, so nothing sounds.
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

#include "music/music_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "music/note_table.h"
#include "system/ascii_case.h"

namespace ansireel {

namespace {

constexpr double kQuarterNote = 1.0 / 4.0;
constexpr double kNormal = 7.0 / 8.0;
constexpr double kLegato = 1.0;
constexpr double kStaccato = 3.0 / 4.0;
constexpr double kDefaultBeatTime = 500.0;  // tempo 120
// Numbers are 16-bit; larger ones stop here.
constexpr int kLargestNumber = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Semitone of the letters A to G.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

// Walks a copy of the tune with one blank appended, so that every command
// has a character after it; the blank itself is never played.
class TunePlayer {
 public:
  TunePlayer(PcConsole& pc, MusicPlayerState& player, std::string_view tune)
      : pc_(pc), p_(player), tune_(std::string(tune) + ' ') {}

  void Play() {
    for (i_ = 0; i_ < tune_.size(); ++i_) Command(AsciiUpper(tune_[i_]));
    pc_.ToneOff();
  }

 private:
  char Next() const { return i_ + 1 < tune_.size() ? tune_[i_ + 1] : '\0'; }
  char TakeNext() {
    const char c = Next();
    if (i_ + 1 < tune_.size()) ++i_;
    return c;
  }

  // The digits after the current character; 0 when there are none. The
  // reader is left on the last digit.
  int TakeNumber() {
    int value = 0;
    while (IsDigit(Next())) value = std::min(value * 10 + (TakeNext() - '0'), kLargestNumber);
    return value;
  }

  void Command(char c) {
    if (c >= 'A' && c <= 'G') return Note(kLetterSemitones[c - 'A']);
    switch (c) {
      case 'M': return Articulation(TakeNext());  // not upper-cased
      case 'O': {
        const char digit = TakeNext();
        p_.playerOctave = static_cast<int16_t>(digit >= '0' && digit <= '6' ? digit - '0' : 4);
        return;
      }
      case '<':
        if (p_.playerOctave > 0) --p_.playerOctave;
        return;
      case '>':
        if (p_.playerOctave < kHighestOctave) ++p_.playerOctave;
        return;
      case 'N': return NumberedNote(TakeNumber());
      case 'L': {
        const int n = TakeNumber();
        if (n > 0) p_.noteLength = 1.0 / n;
        return;
      }
      case 'T': {
        const int n = TakeNumber();
        // A tempo of 0 (or none at all) plays at the start tempo.
        p_.beatTime = n > 0 ? (60.0 / n) * 1000.0 : kDefaultBeatTime;
        return;
      }
      case 'P': return Rest(TakeNumber());
      default: return;
    }
  }

  void Articulation(char c) {
    switch (c) {
      case 'N': p_.articulation = kNormal; return;
      case 'L': p_.articulation = kLegato; return;
      case 'S': p_.articulation = kStaccato; return;
      default: return;  // F, B (foreground, background) and anything else
    }
  }

  // Milliseconds of a note of the default length: sounding, then silent.
  double WholeNote() const { return (p_.noteLength / kQuarterNote) * p_.beatTime; }

  void Note(int semitone) {
    int index = kSemitonesPerOctave * p_.playerOctave + semitone;
    const double whole = WholeNote();
    double on_ms = std::trunc(whole * p_.articulation);
    double off_ms = std::trunc((1 - p_.articulation) * whole);
    if (Next() == '#' || Next() == '+') {
      TakeNext();
      ++index;
    } else if (Next() == '-') {
      TakeNext();
      --index;
    }
    if (IsDigit(Next())) {
      // A length of its own, for this note only; 0 keeps the default.
      const int length = TakeNumber();
      if (length > 0) {
        const double x = (1.0 / length) / kQuarterNote;
        on_ms = std::trunc((p_.articulation * p_.beatTime) * x);
        off_ms = std::trunc(((1 - p_.articulation) * x) * p_.beatTime);
      }
    }
    if (Next() == '.') {
      double factor = 1;
      // No pause is longer than kLongestPauseMs, so neither need the factor
      // be: it stays finite however many dots follow.
      while (Next() == '.') {
        factor = std::min(factor * 3.0 / 2.0, static_cast<double>(kLongestPauseMs));
        TakeNext();
      }
      on_ms = std::trunc(on_ms * factor);
    }
    Sound(NoteFrequency(index), on_ms, off_ms);
  }

  void NumberedNote(int n) {
    if (n == 0) {
      // A rest only as long as the sounding share of a default note.
      Sound(0, 0, std::trunc((p_.articulation * p_.beatTime) * (p_.noteLength / kQuarterNote)));
      return;
    }
    // Above the table: a rest of the note's length.
    const int frequency = n <= kNoteCount ? kNoteFrequencies[n - 1] : 0;
    const double whole = WholeNote();
    Sound(frequency, std::trunc(whole * p_.articulation), std::trunc((1 - p_.articulation) * whole));
  }

  void Rest(int n) {
    n = std::clamp(n, 1, 64);
    Wait(std::trunc(((1.0 / n) / kQuarterNote) * p_.beatTime));
  }

  void Sound(int frequency_hz, double on_ms, double off_ms) {
    if (frequency_hz > 0) pc_.ToneOn(frequency_hz);
    Wait(on_ms);
    pc_.ToneOff();
    Wait(off_ms);
  }

  void Wait(double ms) { pc_.Pause(static_cast<int>(std::min(ms, static_cast<double>(kLongestPauseMs)))); }

  PcConsole& pc_;
  MusicPlayerState& p_;
  std::string tune_;
  size_t i_ = 0;
};

}  // namespace

void ResetPlayer(MusicPlayerState& player) {
  player.playerOctave = 4;
  player.articulation = kNormal;
  player.noteLength = kQuarterNote;
  player.beatTime = kDefaultBeatTime;
}

void PlayMusicString(PcConsole& pc, MusicPlayerState& player, std::string_view tune) {
  TunePlayer(pc, player, tune).Play();
}

}  // namespace ansireel

// What the music editor keeps: the tune being composed with its defaults,
// and the tunes written into the art file so far.
#pragma once

#include <cstdint>
#include <string>

#include "core/short_string.h"

namespace ansireel {

struct MusicEditorState {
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

// How a run's recording begins: a new picture (the start-up's own way), a
// recording carried on where an earlier run of the editor left it, or a new
// recording whose canvas starts as a picture. And the SAUCE record the art
// file gets at exit, when the command line asked for one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/recording_recovery.h"
#include "formats/sauce.h"
#include "platform/text_screen.h"

namespace ansireel {

struct ContinuedRecording {
  std::string baseName;
  uint64_t keptBytes = 0;  // the recording up to its closing
  int highestRow = 3;
  RecoveredRecording recovered;
};

struct OpenedPicture {
  TextScreen canvas;    // rows 1 to 23 of the picture, blanks below
  int rowsLeftOut = 0;  // rows of a taller picture beyond row 23
  int columnsLeftOut = 0;  // columns of a wider picture beyond column 80
  int rows = 0;         // the picture's rows, down to its last one not blank
};

struct RecordingStart {
  std::optional<ContinuedRecording> continued;
  std::optional<OpenedPicture> opened;
  // Written after the closing at exit, with the picture's size and lines.
  std::optional<SauceRecord> sauce;
};

}  // namespace ansireel

// What the recorder knew when a recording stopped, read back from the art
// file's bytes (the closing already cut off): the picture the replay leaves
// on the page, where the drawing stopped and in which colours, the art
// stream's bookkeeping to take the recording up with, the scroll count and
// the rows that scrolled off the top for the text companion, the tunes
// written.
#pragma once

#include <string>
#include <vector>

#include "core/art_stream.h"
#include "core/canvas.h"
#include "pc/text_screen.h"

namespace ansireel {

struct RecoveredRecording {
  TextScreen page;  // the replay's page; rows 1 to 23 are the canvas
  int cursorColumn = 1;
  int cursorRow = 1;
  // The colours and mode of the last colour form, ANSI order.
  int foreground = 7;
  int background = 0;
  int attributeMode = 0;
  // How far the file's last physical line has used its budget; and, since
  // the closing's cursor move and colour reset are cut off as if just
  // written, the next character gets a cursor position and a colour form.
  ArtBookkeeping art{.lineByteCount = 0,
                     .lastWrittenColumn = 0,
                     .lastWrittenRow = 0,
                     .lastEmittedMode = kForceColourForm,
                     .lastEmittedForeground = 7,
                     .lastEmittedBackground = 0};
  int scrollCount = kCanvasRows;
  // Columns 1 to 79 of each row that left the top, in order.
  std::vector<std::string> scrolledRows;
  int stringsWritten = 0;
  std::string lastString;
};

}  // namespace ansireel

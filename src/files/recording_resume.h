// A recording that begins from an earlier one (--continue) or from a picture
// (--open): the start-up's steps that differ from a new, empty recording.
#pragma once

#include <string>

#include "core/editor.h"

namespace ansireel {

// Names the files after the earlier recording.
void NameAfterEarlierRecording(Editor& ed);
// After the start values: the rows that scrolled away in the earlier run
// first in the text companion; then the art file opened for appending after
// its last drawn byte (the closing cut off), and the canvas, the cursor, the
// colours and the recorder's bookkeeping as the earlier run left them.
void ResumeFromRecording(Editor& ed);
// After the start-up: the picture drawn into the art file and onto the
// canvas; row 24 tells how many rows of a taller picture were left out.
void DrawOpenedPicture(Editor& ed);
// What the art file gets after its closing: the SAUCE record when the run
// has one (the text companion must be complete, its lines are the
// picture's rows), or nothing.
std::string ArtTrailer(const Editor& ed);

}  // namespace ansireel

// The music string editor: a full-screen mode that composes a tune from the
// keyboard, plays each note as it is typed and the whole tune with Space,
// and embeds the tune in the art file with Return.
#pragma once

#include "core/editor.h"

namespace ansireel {

// After Alt-6, Alt-7, Alt-8: the whole visit, overlay included.
void OpenMusicEditor(Editor& ed);

// The editor's key loop, from a fresh tune until Esc. The caller saves and
// restores the screen around it (OpenMusicEditor).
void MusicEditor(Editor& ed);

// The tune into the art file only, at column 1 of the cursor row, as an ANSI
// music sequence between a saved and a restored cursor position; it becomes
// the last string.
void WriteMusicString(Editor& ed);

}  // namespace ansireel

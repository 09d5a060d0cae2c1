// The program's spine: start-up, the main loop with its idle loop and key
// dispatch, the exit confirmation and the exit sequence.
#pragma once

#include <cstdint>
#include <string>

#include "core/editor.h"
#include "system/program_end.h"

namespace ansireel {

// Runs the editor from start-up to the end of the program. A failed file
// operation, the end of the input and any other exception (out of memory, a
// library error: the files are then completed as at a hang-up) end the run
// here with their status and report.
ProgramEnd RunEditor(Editor& ed);

// Start-up from the art file's creation on (the names are already set):
// files created, start values, the screen cleared, rows 24 and 25 drawn.
void BeginRecording(Editor& ed);
// One pass of the main loop; false once the program has ended (Esc, Y).
bool MainLoopPass(Editor& ed);

}  // namespace ansireel

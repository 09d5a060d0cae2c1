// The fixed parts of the web page: its style sheet, its controls and its
// script. The script reads the recording's data from RECORDING, which the
// page writer puts in front of it; it is page_player.js, built in as it
// stands (page_player_js.cc is generated from it).
#pragma once

namespace ansireel {

extern const char* const kPageStyle;
extern const char* const kPageControls;
extern const char* const kPageScript;

}  // namespace ansireel

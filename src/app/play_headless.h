// `ansireel play` on a virtual clock, touching no terminal: the files one
// after another, each on a fresh page from the moment the one before ended,
// the page dumped at the times asked for (4000 bytes, as the editor's
// dump), and the speaker's changes logged as the editor logs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/play_command.h"
#include "app/playlist.h"
#include "system/program_end.h"
#include "replay/picture_source.h"

namespace ansireel {

ProgramEnd PlayHeadless(const PlayOptions& options, Playlist& pictures);

// "MS on HZ" or "MS off".
std::string SpeakerLogLine(const ToneEvent& event);

}  // namespace ansireel

// `ansireel play` in the terminal: each file drawn as the editor's page is
// drawn, paced by a monotonic clock and presented at most 60 times a second,
// its tunes through the speaker, with the keys of the player.
#pragma once

#include <memory>
#include <vector>

#include "app/play_command.h"
#include "app/play_headless.h"
#include "app/playlist.h"

namespace ansireel {

ProgramEnd PlayInTerminal(const PlayOptions& options, Playlist& pictures);

}  // namespace ansireel

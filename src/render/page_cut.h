// A part of a web page's recording, and its shape for pacing: the page
// paces bytes itself, so a part of the replay is a run of its bytes, and
// the page starts from the cells the bytes before it left.
#pragma once

#include <cstdint>

#include "render/page_recording.h"
#include "replay/replay_pace.h"

namespace ansireel {

// Where the tunes are and how long they last, as ScanShape gives them.
ReplayShape ShapeOf(const PageRecording& recording);

// The bytes from the first `from_bytes` played up to the first `to_bytes`:
// the page as the bytes before left it comes with the part's first byte
// (the last of those before), and the tunes that end before it are left out.
PageRecording CutPage(const PageRecording& recording, uint64_t from_bytes, uint64_t to_bytes);

}  // namespace ansireel

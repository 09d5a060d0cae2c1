// Reading an art file's bytes (the closing already cut off) back into what
// the recorder knew when the recording stopped.
#pragma once

#include <string_view>

#include "core/recovered_recording.h"

namespace ansireel {

RecoveredRecording RecoverRecording(std::string_view recording);

}  // namespace ansireel

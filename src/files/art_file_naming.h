// Naming the picture at start-up: the base name, NAME.ANS and NAME.TXT.
#pragma once

#include <string>
#include <string_view>

#include "core/editor.h"

namespace ansireel {

// The base name of a typed name: what stands before its first "."; "y" when
// that is empty or begins with a space or "*".
std::string BaseNameOf(std::string_view typed);

// The naming dialogue. On return the art file exists and is empty, and the
// base and art file names are set.
void NameArtFile(Editor& ed);

}  // namespace ansireel

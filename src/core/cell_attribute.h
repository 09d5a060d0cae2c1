// The pen's colours as the attribute of the cells it draws.
#pragma once

#include "core/editor.h"

namespace ansireel {

// cellAttribute from the colours: PC background * 16 + PC foreground, + 8
// in Bold mode.
void ComputeCellAttribute(Editor& ed);

}  // namespace ansireel

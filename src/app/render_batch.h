// `ansireel render FILE... -o DIR/`: every input (every member of a pack)
// to DIR/NAME.KIND on threads. Names are given before any work starts, so
// equal inputs give equal bytes whatever the number of threads; a picture
// that fails is reported in one line and the others still render.
#pragma once

#include "app/render_command.h"
#include "app/render_options.h"
#include "render/psf_font.h"

namespace ansireel {

ProgramEnd RunRenderBatch(const RenderOptions& options, const PsfFont& font);

}  // namespace ansireel

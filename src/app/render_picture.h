// One picture of any format rendered and written whole: a binary picture's
// cells drawn with its own font and palette, every replay through the replay
// engine. The piece the single render and the batch share.
#pragma once

#include <string>

#include "app/picture_inputs.h"
#include "app/render_options.h"
#include "render/psf_font.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

// Renders `ref` into `output`; its status and report line (status 0: done).
ProgramEnd RenderPicture(const RenderOptions& options, const PictureRef& ref, const std::string& output,
                         const PsfFont& font, bool show_progress, const FileFaults& faults = {},
                         OpenPack* open_pack = nullptr);

}  // namespace ansireel

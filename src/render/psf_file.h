// A PSF console font read from its file, with the run's one-line report
// when it is missing or broken.
#pragma once

#include <string>
#include <variant>

#include "render/psf_font.h"
#include "system/program_end.h"

namespace ansireel {

// Status of a font file that reads but is no font.
inline constexpr int kStatusBrokenFont = 1;

// The font, or the end of the run: "ansireel: cannot read font PATH: No
// such file or directory (I/O error 2)" with the error number as status, or
// "ansireel: font PATH: truncated font data" with kStatusBrokenFont.
std::variant<PsfFont, ProgramEnd> LoadPsfFile(const std::string& path);

}  // namespace ansireel

// The options several commands share, declared once each: the modem speed
// (play, render), iCE colours (play, render), the terminal's character set
// and colours (the editor, play), the format pictures are read in (play,
// render, convert).
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "formats/picture_format.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"

namespace ansireel {

// `--baud N`; `what` says what the speed is for ("", "GIF and page: ").
void AddBaudOption(CommandLine& cli, int& baud, const std::string& what = "");
void AddIceOption(CommandLine& cli, bool& ice_colours);
void AddCharsetOption(CommandLine& cli, std::optional<Charset>& charset);
void AddColoursOption(CommandLine& cli, std::optional<ColourDepth>& colours);
// `--format NAME`: the format a file is read in, whatever its content,
// record and name say.
void AddFormatOption(CommandLine& cli, std::optional<PictureFormat>& format);

}  // namespace ansireel

// The options several commands share, declared once each: the modem speed
// (play, render), iCE colours (play, render), the terminal's character set
// and colours (the editor, play).
#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"

namespace ansireel {

// `--baud N`; `what` says what the speed is for ("", "GIF and page: ").
void AddBaudOption(CommandLine& cli, int& baud, const std::string& what = "");
void AddIceOption(CommandLine& cli, bool& ice_colours);
void AddCharsetOption(CommandLine& cli, std::optional<Charset>& charset);
void AddColoursOption(CommandLine& cli, std::optional<ColourDepth>& colours);

}  // namespace ansireel

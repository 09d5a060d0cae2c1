// How many colours a terminal shows, and what its environment says of it.
#pragma once

#include <optional>
#include <string_view>

namespace ansireel {

// The 16 ANSI colours, the 256 of xterm's palette, or 24-bit colour.
enum class ColourDepth : unsigned char { k16, k256, kTrue };

// "16", "256" or "truecolor" (also "24bit"), as --colours takes them.
std::optional<ColourDepth> ColourDepthNamed(std::string_view name);

// From COLORTERM ("truecolor", "24bit") and TERM's 256-colour forms
// (xterm-256color, screen-256color, tmux-256color ...); 16 otherwise.
ColourDepth ColourDepthFromEnvironment(const char* term, const char* colorterm);

}  // namespace ansireel

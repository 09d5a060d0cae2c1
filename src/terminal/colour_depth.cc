/*
 * Maps an option's text or the terminal's environment variables to a colour depth; unknown text
 * gives nullopt, an unknown terminal 16 colours.
 */
#include "terminal/colour_depth.h"

#include <string>

namespace ansireel {

std::optional<ColourDepth> ColourDepthNamed(std::string_view name) {
  if (name == "16") return ColourDepth::k16;
  if (name == "256") return ColourDepth::k256;
  if (name == "truecolor" || name == "24bit") return ColourDepth::kTrue;
  return std::nullopt;
}

// COLORTERM is asked first: "truecolor" there wins over a TERM of xterm-256color. A null pointer
// is read as empty text, since a string_view cannot be built from null.
ColourDepth ColourDepthFromEnvironment(const char* term, const char* colorterm) {
  const std::string_view c = colorterm ? colorterm : "";
  if (c == "truecolor" || c == "24bit") return ColourDepth::kTrue;
  const std::string_view t = term ? term : "";
  // The terminfo names of the 24-bit entries, then the 256-colour ones.
  if (t.ends_with("-direct") || t.find("truecolor") != std::string_view::npos) return ColourDepth::kTrue;
  if (t.find("256col") != std::string_view::npos) return ColourDepth::k256;
  return ColourDepth::k16;
}

}  // namespace ansireel

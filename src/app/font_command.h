// `ansireel font FONTFILE ... TEXT...`: the text drawn in a TheDraw font,
// to standard output as ANSI for the terminal (UTF-8 shapes and the
// terminal's 16 colours, or the code page 437 bytes with --charset cp437),
// or with -o as a DOS ANSI file (code page 437, CR LF, a SAUCE record when
// its fields are given) that play, render and --open take. --list lists the
// file's fonts, one line each. Options: app/font_options.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/font_options.h"
#include "formats/tdf_font.h"

namespace ansireel {

// The text laid out: rows of cells from column 1, row 1; a cell not drawn
// is nullopt (left blank in the output).
struct FontPicture {
  std::vector<std::vector<std::optional<std::pair<uint8_t, uint8_t>>>> rows;  // character, PC attribute
  std::string missing;  // the letters the font has no glyph for, each once
};

// Words wrapped at the width, each line justified within it, lines one
// full glyph height (descender rows included) apart; block and outline
// fonts in the command's colours.
FontPicture LayOutText(const TdfFont& font, const FontCommand& command);

// The two outputs of a picture.
std::string TerminalAnsi(const FontPicture& picture, bool utf8);
std::string DosAnsi(const FontPicture& picture);

// The line --list gives for a font.
std::string FontListLine(const TdfFont& font);

// The whole command from main, with the arguments after "font". `now`
// dates a SAUCE record; empty: the system clock.
int RunFontCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const std::function<std::time_t()>& now = nullptr);

}  // namespace ansireel

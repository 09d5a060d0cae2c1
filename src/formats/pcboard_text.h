// PCBoard's text with colour codes, turned into the ANSI that draws it:
//   @X followed by two hex digits   the attribute (background, then foreground digit)
//   @CLS@                           clear the screen
//   @POS:n@                         on to column n of the row
// Everything else is text as ANSI takes it (escape sequences included); an
// @ that starts none of these is an @.
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

std::string PcBoardToAnsi(std::string_view text);

}  // namespace ansireel

// Avatar/0 (FidoNet's AVT/0), turned into the ANSI that draws it:
//   ^L            clear the screen, colour 3 (cyan on black)
//   ^Y ch n       n copies of ch
//   ^V ^A attr    the attribute
//   ^V ^B         blink on
//   ^V ^C ^D ^E ^F  cursor up, down, left, right
//   ^V ^G         erase to the end of the row
//   ^V ^H row col the cursor to row, column (1-based)
// Everything else is text as ANSI takes it.
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

std::string AvatarToAnsi(std::string_view text);

}  // namespace ansireel

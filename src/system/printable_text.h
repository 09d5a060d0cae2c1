// Outside text (a file name, a SAUCE field) as a line the program prints
// may show it: control characters, DEL, C1 controls (as raw bytes or in
// their UTF-8 form), newlines and bytes that are not UTF-8 become escapes,
// so that a report stays one line and no terminal acts on what it holds.
#pragma once

#include <string>
#include <string_view>

namespace ansireel {

// "\x0A" for a byte, "\u0085" for a C1 control written in UTF-8; every
// other character, UTF-8 ones included, as it is.
std::string PrintableText(std::string_view text);

}  // namespace ansireel

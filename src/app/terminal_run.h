// The terminal taken for a whole run, one piece for the editor and the
// player: the signals blocked, the speaker opened, raw mode and the
// alternate screen, the terminal asked what it can do; and everything given
// back on every way out (the body returns, a hang-up, a failed file, an
// error; a crash is covered by the crash restore while the terminal is
// taken).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "system/program_end.h"
#include "terminal/charset.h"
#include "terminal/colour_depth.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_host.h"

namespace ansireel {

// Runs `body` with the terminal taken. A hang-up (InputEnded) ends it with
// the hang-up's status, a ProgramEnd with its report. The terminal speaks
// `charset`; unset, the locale's, and a locale that is not UTF-8 ends the run
// with one line saying what to do before the screen is taken. Without a
// terminal the run ends with status 2 and a line that ends in
// `headless_hint`, the command's own way to run without one. `colours`
// chooses the colours sent; unset, what the terminal is found to show.
ProgramEnd RunWithTerminal(bool sound, const std::function<ProgramEnd(TerminalHost&, TerminalDevice&)>& body,
                           const std::string& headless_hint, std::optional<Charset> charset = std::nullopt,
                           std::optional<ColourDepth> colours = std::nullopt);

}  // namespace ansireel

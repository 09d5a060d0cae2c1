#include "app/terminal_session.h"

#include <unistd.h>

#include "core/editor.h"
#include "core/main_loop.h"
#include "platform/file_system.h"
#include "platform/pc_console.h"

namespace ansireel {

TerminalOutcome RunInTerminal(const TerminalOptions& options) {
  return RunWithTerminal(options.sound, [&](TerminalHost& host, TerminalDevice&) {
    FileSystem fs(options.directory);
    // The text load's standard input, when it is this very terminal, would
    // be read blind (raw mode, no picture drawn while it reads) and could
    // not be hung up; there, Return alone loads a new, empty file. A file
    // or pipe on standard input is read as usual.
    if (::isatty(STDIN_FILENO)) fs.standard_input = std::string();
    PcConsole pc(host);
    host.AttachDisplay(pc.display());
    Editor ed(pc, fs);
    const RunResult result = RunEditor(ed);
    return TerminalOutcome{result.status, result.report};
  });
}

}  // namespace ansireel

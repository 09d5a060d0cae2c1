#include "app/terminal_session.h"

#include <unistd.h>

#include <memory>

#include "core/editor.h"
#include "editor/main_loop.h"
#include "pc/pc_console.h"
#include "system/file_system.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

ProgramEnd Run(const TerminalOptions& options) {
  // A working directory that cannot be opened ends the run before the
  // terminal is touched.
  FileSystem fs(options.directory);
  // The text load's standard input, when it is this very terminal, would
  // be read blind (raw mode, no picture drawn while it reads) and could not
  // be hung up; there, Return alone loads a new, empty file. A file or pipe
  // on standard input is read as usual.
  if (::isatty(STDIN_FILENO)) fs.standard_input = std::string();
  // So are the files the options name read first: a refused one leaves the
  // terminal as it was.
  RecordingStart start = PrepareRecording(options.recording, fs, nullptr);
  return RunWithTerminal(
      options.sound,
      [&](TerminalHost& host, TerminalDevice&) {
        PcConsole pc(host);
        host.AttachDisplay(pc.display());
        Editor ed(pc, fs);
        ed.start = std::move(start);
        ed.tdf.folders = options.font_folders;
        return RunEditor(ed);
      },
      "use --script FILE to run headless", options.charset, options.colours);
}

}  // namespace

ProgramEnd RunInTerminal(const TerminalOptions& options) {
  return Guarded([&] { return Run(options); });
}

}  // namespace ansireel

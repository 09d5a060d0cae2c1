#include "app/terminal_session.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "core/editor.h"
#include "core/main_loop.h"
#include "platform/file_system.h"
#include "platform/pc_console.h"
#include "platform/program_end.h"
#include "terminal/speaker.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_host.h"

namespace ansireel {

namespace {

TerminalOutcome Run(const TerminalOptions& options) {
  TerminalOutcome outcome;
  TerminalTraits traits = TraitsFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM"));
  if (options.charset) {
    traits.charset = *options.charset;
  } else if (const std::string codeset = LocaleCodeset(); !IsUtf8Codeset(codeset)) {
    // Said before the screen is taken: the page would be drawn in UTF-8
    // bytes the terminal shows as something else.
    outcome.status = 2;
    outcome.report = "ansireel: the locale's character set is " + codeset +
                     ", not UTF-8: start it in a UTF-8 locale (LANG=C.UTF-8), or give --charset utf8 for a UTF-8 "
                     "terminal, --charset cp437 for a code page 437 one";
    return outcome;
  }
  std::string error;
  // First the signals are blocked (in Open), then the audio thread starts,
  // then the screen is taken: the thread never takes a signal, and audio
  // messages come before there is a picture to spoil.
  std::unique_ptr<TerminalDevice> device = TerminalDevice::Open(&error);
  if (!device) {
    outcome.status = 2;
    outcome.report = "ansireel: " + error;
    return outcome;
  }
  Speaker speaker(options.sound);
  try {
    FileSystem fs(options.directory);
    // The text load's standard input, when it is this very terminal, would
    // be read blind (raw mode, no picture drawn while it reads) and could
    // not be hung up; there, Return alone loads a new, empty file. A file
    // or pipe on standard input is read as usual.
    if (::isatty(STDIN_FILENO)) fs.standard_input = std::string();
    TerminalHost host(*device, speaker, traits);
    device->Take();
    host.QueryTerminal();
    PcConsole pc(host);
    host.AttachDisplay(pc.display());
    Editor ed(pc, fs);
    const RunResult result = RunEditor(ed);
    outcome.status = result.status;
    outcome.report = result.report;
  } catch (const ProgramEnd& end) {
    outcome.status = end.status;
    outcome.report = end.report;
  } catch (const InputEnded& ended) {
    outcome.status = ended.status;
  } catch (...) {
    const ProgramEnd end = UnexpectedEnd(std::current_exception());
    outcome.status = end.status;
    outcome.report = end.report;
  }
  device->GiveBack();
  return outcome;
}

}  // namespace

TerminalOutcome RunInTerminal(const TerminalOptions& options) {
  return GuardedRun<TerminalOutcome>([&] { return Run(options); });
}

}  // namespace ansireel

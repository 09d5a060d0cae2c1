#include "app/terminal_run.h"

#include <cstdlib>
#include <memory>

#include "system/program_end.h"
#include "terminal/speaker.h"

namespace ansireel {

ProgramEnd RunWithTerminal(bool sound, const std::function<ProgramEnd(TerminalHost&, TerminalDevice&)>& body,
                           const std::string& headless_hint, std::optional<Charset> charset,
                           std::optional<ColourDepth> colours) {
  ProgramEnd outcome;
  TerminalTraits traits = TraitsFromEnvironment(std::getenv("TERM"), std::getenv("COLORTERM"));
  if (colours) traits.colours = *colours;
  traits.colours_chosen = colours.has_value();
  if (charset) {
    traits.charset = *charset;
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
    outcome.report = "ansireel: " + error + "; " + headless_hint;
    return outcome;
  }
  Speaker speaker(sound);
  try {
    TerminalHost host(*device, speaker, traits);
    device->Take();
    device->AskForPageSize();
    host.QueryTerminal();
    outcome = body(host, *device);
  } catch (const ProgramEnd& end) {
    outcome = end;
  } catch (const InputEnded& ended) {
    outcome = ProgramEnd{ended.status, {}};
  } catch (...) {
    outcome = UnexpectedEnd(std::current_exception());
  }
  speaker.ToneOff();
  device->GiveBack();
  return outcome;
}

}  // namespace ansireel

// The whole editor, in-process, from a fuzzed key script: it ends with
// status 0 or 3 (or the I/O report of a write made to fail), the art file and
// the text companion are both finished, the same script gives the same
// files, and the art file replays through the console driver with the
// cursor on the page.
//
// The run directory holds a file of TheDraw fonts, one of each type, for
// the font browser.
//
// The input is a key script. A first line "# fail write N" makes the Nth
// write fail; after a line "#stdin" the rest is what the text load reads
// from the standard input (empty without one). Scripts the parser refuses
// are the key-script target's matter; here they, and scripts longer than a
// short session, are skipped. Dumps are dropped and keys that type '/'
// refused, so that the run writes nothing outside its own directory.
#include <charconv>
#include <fstream>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "app/headless_session.h"
#include "check.h"
#include "headless/script.h"
#include "page_check.h"
#include "run_directory.h"
#include "support/tdf_writer.h"

namespace ansireel {
namespace {

constexpr size_t kMostKeys = 4000;
constexpr long long kMostWaitMs = 10 * 60 * 1000;
constexpr int kWriteError = 28;  // ENOSPC

struct Run {
  HeadlessOutcome outcome;
  std::map<std::string, std::string> files;
};

Run RunInFreshDirectory(HeadlessOptions options) {
  RunDirectory directory;
  options.directory = directory.path();
  // TheDraw fonts of every type for the font browser (the Fonts key).
  {
    using namespace testing;
    std::ofstream(directory.path() + "/letters.tdf", std::ios::binary)
        << TdfFileBytes({BlockFixture(), ColourFixture(), OutlineFixture()});
  }
  options.font_folders = {directory.path()};
  Run run;
  run.outcome = RunHeadless(options);
  run.files = directory.Files();
  return run;
}

// The script to run, or nullopt when this input is not one for this target.
std::optional<std::string> SessionScript(std::string_view text) {
  ScriptError error;
  auto script = ParseScript(text, &error);
  if (!script || script->items.size() > kMostKeys) return std::nullopt;
  long long wait_ms = 0;
  std::erase_if(script->items, [](const ScriptItem& item) { return item.kind == ScriptItem::Kind::kDump; });
  for (const ScriptItem& item : script->items) {
    if (item.kind == ScriptItem::Kind::kKey && item.bytes == std::vector<uint8_t>{'/'}) return std::nullopt;
    if (item.kind == ScriptItem::Kind::kKey || item.kind == ScriptItem::Kind::kEnd) wait_ms += item.delay_ms;
  }
  if (wait_ms > kMostWaitMs) return std::nullopt;
  return PrintScript(*script);
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  HeadlessOptions options;
  // The run never reads the fuzzer's own standard input.
  options.standard_input = std::string();
  if (const size_t at = text.find("\n#stdin\n"); at != std::string_view::npos) {
    options.standard_input = std::string(text.substr(at + 8));
    text = text.substr(0, at);
  }
  constexpr std::string_view kFault = "# fail write ";
  if (text.substr(0, kFault.size()) == kFault) {
    long number = 0;
    std::from_chars(text.data() + kFault.size(), text.data() + text.size(), number);
    options.faults.fail_write_number = number;
    options.faults.write_error = kWriteError;
  }
  const auto script = SessionScript(text);
  if (!script) return 0;
  options.script_text = *script;

  const Run run = RunInFreshDirectory(options);
  const HeadlessOutcome& outcome = run.outcome;
  const bool failed_write = options.faults.fail_write_number > 0 && outcome.status == kWriteError;
  FUZZ_CHECK(outcome.status == 0 || outcome.status == 3 || failed_write);
  FUZZ_CHECK(failed_write == (outcome.report.find("(I/O error 28)") != std::string::npos));

  const Run again = RunInFreshDirectory(options);
  FUZZ_CHECK(again.outcome.status == outcome.status && again.outcome.report == outcome.report);
  FUZZ_CHECK(again.outcome.speaker_log == outcome.speaker_log);
  FUZZ_CHECK(again.files == run.files);

  if (failed_write) return 0;
  for (const auto& [name, bytes] : run.files) {
    if (!EndsWith(name, ".ANS")) continue;
    // Finished: the closing sequence and the end-of-file mark, and the text
    // companion beside it.
    FUZZ_CHECK(EndsWith(bytes, "\x1B[37;40;0m\r\n\x1A"));
    FUZZ_CHECK(run.files.count(name.substr(0, name.size() - 4) + ".TXT") == 1);
    CheckReplayKeepsCursorOnPage(bytes);
  }
  return 0;
}

// A recording that starts from a file of outside bytes: --continue on an
// art file that may or may not be this editor's, or --open on any picture,
// then a few keys and the end of the input. The run ends with status 3, or
// refuses the file with one line (status 1) and leaves it as it was; a
// continued recording keeps the earlier drawing byte for byte; the art file
// is finished (with its SAUCE record after the closing when asked for one),
// replays with the cursor on the page, and the same file gives the same
// files.
//
// The first byte picks --continue (even) or --open (odd), and with bit 1 a
// SAUCE record; the rest is the file, IN.ANS.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "app/headless_session.h"
#include "check.h"
#include "files/art_closing.h"
#include "formats/sauce.h"
#include "page_check.h"
#include "run_directory.h"

namespace ansireel {
namespace {

constexpr int kStatusRefused = 1;
constexpr int kStatusEndOfInput = 3;

using Files = std::map<std::string, std::string>;

struct Run {
  HeadlessOutcome outcome;
  Files files;
};

Run RunOn(const std::string& file, const HeadlessOptions& base) {
  RunDirectory directory;
  {
    std::ofstream out(directory.path() + "/IN.ANS", std::ios::binary);
    out << file;
  }
  HeadlessOptions options = base;
  options.directory = directory.path();
  if (options.recording.openPath) options.recording.openPath = directory.path() + "/IN.ANS";
  Run run;
  run.outcome = RunHeadless(options);
  // A refusal names the file by its path: the same in every directory.
  for (size_t at; (at = run.outcome.report.find(directory.path())) != std::string::npos;) {
    run.outcome.report.replace(at, directory.path().size(), "DIR");
  }
  run.files = directory.Files();
  return run;
}

// The art file ends with this editor's closing, then its SAUCE record if any.
void CheckFinished(const std::string& art) {
  const SauceRead sauce = ReadSauce(art);
  const size_t metadata_start = sauce.record ? art.size() - sauce.record->BlockBytes() : art.size();
  FUZZ_CHECK(ScanClosing(art, metadata_start).verdict == ClosingVerdict::kOwn);
  CheckReplayKeepsCursorOnPage(art);
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  if (size == 0) return 0;
  const bool open = data[0] & 1;
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  HeadlessOptions options;
  options.standard_input = std::string();
  options.clock = [] { return std::time_t{0}; };
  if (open) {
    options.recording.openPath = "IN.ANS";
    options.script_text = "Return \"ab\" Down*2 \"c\"";
  } else {
    options.recording.continueName = "IN";
    options.script_text = "\"ab\" Down*2 \"c\"";
  }
  if (data[0] & 2) options.recording.title = "Fuzzed";

  const Run run = RunOn(file, options);
  const HeadlessOutcome& outcome = run.outcome;
  if (outcome.status == kStatusRefused) {
    FUZZ_CHECK(!open);
    FUZZ_CHECK(!outcome.report.empty() && outcome.report.find('\n') == std::string::npos);
    FUZZ_CHECK(run.files.at("IN.ANS") == file);
  } else {
    FUZZ_CHECK(outcome.status == kStatusEndOfInput);
    if (open) {
      FUZZ_CHECK(run.files.at("IN.ANS") == file);
      CheckFinished(run.files.at("y.ANS"));
    } else {
      const SauceRead sauce = ReadSauce(file);
      const size_t metadata_start = sauce.record ? file.size() - sauce.record->BlockBytes() : file.size();
      const ClosingScan earlier = ScanClosing(file, metadata_start);
      FUZZ_CHECK(earlier.verdict == ClosingVerdict::kOwn);
      const std::string& art = run.files.at("IN.ANS");
      FUZZ_CHECK(art.compare(0, earlier.content_end, file, 0, earlier.content_end) == 0);
      CheckFinished(art);
    }
  }
  const Run again = RunOn(file, options);
  FUZZ_CHECK(again.outcome.status == outcome.status && again.outcome.report == outcome.report);
  FUZZ_CHECK(again.files == run.files);
  return 0;
}

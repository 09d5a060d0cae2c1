/*
 * Plays the pictures one after another on a virtual clock, each on its own timeline that starts
 * where the one before ended, so dump and log times count from the start of the whole run. The
 * dumps, sorted by time, are used up by one index shared across the files. Tones are gathered as
 * text and written once at the end. A ProgramEnd thrown on the way becomes the return value.
 */
#include "app/play_headless.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/headless_session.h"
#include "replay/replay_timeline.h"
#include "system/printable_text.h"
#include "system/program_end.h"

namespace ansireel {

namespace {

// How far the clock jumps at a time while a file plays to its end.
constexpr long long kStepMs = 60 * 60 * 1000;

// Each jump is counted from the next due time, so a long tune cannot hold the loop up: due at
// 5000, the clock goes to 3605000.
void PlayToEnd(ReplayTimeline& timeline) {
  while (!timeline.ended()) {
    const long long due = timeline.NextDueMs().value_or(0);
    timeline.AdvanceTo(due + kStepMs);
  }
}

std::string PageBytes(const ReplayTimeline& timeline) {
  const auto& page = timeline.display().screen.page();
  return std::string(reinterpret_cast<const char*>(page.data()), page.size());
}

}  // namespace

// A frequency of 0 or less means silence: 440 Hz at 1200 gives "1200 on 440", 0 at 1500 gives
// "1500 off".
std::string SpeakerLogLine(const ToneEvent& event) {
  return std::to_string(event.at_ms) +
         (event.frequency_hz > 0 ? " on " + std::to_string(event.frequency_hz) : std::string(" off")) + "\n";
}

ProgramEnd PlayHeadless(const PlayOptions& options, Playlist& pictures) {
  std::vector<DumpAt> dumps = options.dumps;
  // The clock only moves forward, so the dumps must be in time order; equal times keep the order
  // of the command line.
  std::stable_sort(dumps.begin(), dumps.end(), [](const DumpAt& a, const DumpAt& b) { return a.at_ms < b.at_ms; });
  const bool logging = !options.speaker_log.empty();
  std::string log;
  size_t next_dump = 0;
  long long start_ms = 0;
  try {
    for (size_t i = 0; i < pictures.size(); ++i) {
      ReplaySource& source = *pictures.Open(i).replay;
      source.set_waiting_reads(true);
      ReplayTimeline timeline(source, TimelineOptions{options.baud, options.sound, start_ms});
      const bool last = i + 1 == pictures.size();
      // If this file ends at 3000, a dump at 3000 still shows it, while one at 3001 keeps its
      // index and waits for the next file. The last file takes whatever is left.
      for (; next_dump < dumps.size(); ++next_dump) {
        const long long at = dumps[next_dump].at_ms;
        timeline.AdvanceTo(at);
        // Past this file's end the next file is on the page.
        if (!last && timeline.ended() && at > timeline.end_ms()) break;
        WriteDump(dumps[next_dump].path, PageBytes(timeline));
      }
      // Later files are not even opened once no dump is left and no log is wanted.
      if (next_dump == dumps.size() && !logging) break;
      PlayToEnd(timeline);
      for (const ToneEvent& event : timeline.TakeTones()) log += SpeakerLogLine(event);
      // The error number doubles as the exit status. Leaving here skips the speaker log, but dumps
      // already written stay.
      if (source.read_error() != 0) {
        throw ProgramEnd{source.read_error(),
                         "ansireel: cannot read " + PrintableText(source.name()) + ": " + std::strerror(source.read_error())};
      }
      start_ms = timeline.end_ms();
    }
    if (logging) WriteDump(options.speaker_log, log);
  } catch (const ProgramEnd& end) {
    return end;
  }
  return ProgramEnd{};
}

}  // namespace ansireel

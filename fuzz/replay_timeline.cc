// The replay timeline on any file: the cursor stays on the page; the file
// ends within the time its bytes take at the speed plus the bound the music
// player sets for its tunes; the speaker's changes come in time order and
// end with it off; and replayed in small steps from one due time to the
// next, it gives the same page and tones as in one step.
//
// The first byte picks the speed and whether tunes play; the rest is the
// file.
#include "replay/replay_timeline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "music/music_player.h"
#include "page_check.h"
#include "replay/replay_source.h"

namespace ansireel {
namespace {

constexpr int kBauds[] = {kUnpaced, 300, 2400, 14400, 115200};
constexpr uint64_t kStepBudget = 97;

void CheckTones(const std::vector<ToneEvent>& tones) {
  for (size_t i = 1; i < tones.size(); ++i) FUZZ_CHECK(tones[i - 1].at_ms <= tones[i].at_ms);
  if (!tones.empty()) FUZZ_CHECK(tones.back().frequency_hz == 0);
}

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  if (size == 0) return 0;
  TimelineOptions options;
  options.baud = kBauds[data[0] % std::size(kBauds)];
  options.music = data[0] & 0x80;
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  const long long bytes_ms = options.baud == kUnpaced ? 0 : static_cast<long long>(file.size()) * 10000 / options.baud;
  // Every tune's characters are file bytes, and each tune at most doubles
  // what the player allows for its length.
  const long long bound_ms = bytes_ms + 2 * MusicTimeBoundMs(file.size()) + 1;

  auto whole_source = ReplaySource::FromBytes("fuzz", file);
  ReplayTimeline whole(*whole_source, options);
  whole.AdvanceTo(bound_ms);
  FUZZ_CHECK(whole.ended());
  FUZZ_CHECK(whole.end_ms() <= bound_ms);
  CheckCursorOnPage(whole.display());
  const std::vector<ToneEvent> tones = whole.TakeTones();
  CheckTones(tones);

  auto stepped_source = ReplaySource::FromBytes("fuzz", file);
  ReplayTimeline stepped(*stepped_source, options);
  long long now = 0;
  for (size_t steps = 0; !stepped.ended(); ++steps) {
    FUZZ_CHECK(steps <= 4 * file.size() + 16);
    const auto due = stepped.NextDueMs();
    FUZZ_CHECK(due.has_value());
    if (*due > now) now = *due;
    stepped.AdvanceTo(now, kStepBudget);
    CheckCursorOnPage(stepped.display());
  }
  FUZZ_CHECK(stepped.display().screen.page() == whole.display().screen.page());
  FUZZ_CHECK(stepped.TakeTones() == tones);
  return 0;
}

// The music player on any tunes, one after another with the state they
// leave (the bytes are split at 0x0E, the end of an ANSI music string):
// each tune leaves the speaker off, sounds only notes of the table and
// takes no longer than the bound the player sets.
#include "music/music_player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "music/note_table.h"
#include "pc/pc_console.h"

namespace ansireel {
namespace {

class SpeakerHost final : public Host {
 public:
  bool KeyWaiting() override { return false; }
  uint8_t ReadKeyByte() override { return 0; }
  uint8_t ReadShiftState() override { return 0; }
  void ToneOn(int frequency_hz) override {
    FUZZ_CHECK(std::find(kNoteFrequencies.begin(), kNoteFrequencies.end(), frequency_hz) != kNoteFrequencies.end());
    sounding = true;
  }
  void ToneOff() override { sounding = false; }
  void Pause(int milliseconds) override {
    FUZZ_CHECK(milliseconds >= 0 && milliseconds <= kLongestPauseMs);
    now_ms += milliseconds;
  }
  int QueryVideoMode() override { return kVideoModeColourText; }

  bool sounding = false;
  long long now_ms = 0;
};

}  // namespace
}  // namespace ansireel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ansireel;
  SpeakerHost host;
  PcConsole pc(host);
  MusicPlayerState player;
  ResetPlayer(player);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (;;) {
    const size_t end = std::min(rest.find('\x0E'), rest.size());
    const std::string_view tune = rest.substr(0, end);
    const long long before = host.now_ms;
    PlayMusicString(pc, player, tune);
    FUZZ_CHECK(!host.sounding);
    FUZZ_CHECK(host.now_ms - before <= MusicTimeBoundMs(tune.size()));
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  return 0;
}

// A recording editor for music editor tests: scripted keys, and a look at
// the screen during every long pause (the messages the editor shows only
// while it waits).
#pragma once

#include <string>
#include <vector>

#include "core/editor.h"
#include "headless/headless_host.h"
#include "pc/pc_console.h"
#include "support/session.h"
#include "system/file_system.h"

namespace ansireel::testing {

// Passes everything to the headless host, and calls back before each pause.
class PeekingHost final : public Host {
 public:
  explicit PeekingHost(HeadlessHost& inner) : inner_(inner) {}
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  uint8_t ReadKeyByte() override { return inner_.ReadKeyByte(); }
  uint8_t ReadShiftState() override { return inner_.ReadShiftState(); }
  void ToneOn(int frequency_hz) override { inner_.ToneOn(frequency_hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void Pause(int milliseconds) override;
  int QueryVideoMode() override { return inner_.QueryVideoMode(); }
  const Display* display = nullptr;
  // ScreenText of the whole page at each pause of 500 ms or more.
  std::vector<std::string> long_pause_screens;

 private:
  HeadlessHost& inner_;
};

class MusicRig {
 public:
  explicit MusicRig(const std::string& keys);
  // What the art file holds after its opening ESC[2J.
  std::string ArtAfterOpening();
  // "MS on HZ" / "MS off" lines since the rig was built.
  const std::string& SpeakerLog() const { return host.speaker_log(); }
  long long NowMs() const { return host.now_ms(); }
  std::string Screen(int first_row = 1, int last_row = 25) const {
    return ScreenText(pc.screen(), first_row, last_row);
  }

  TempDir dir;
  HeadlessHost host;
  PeekingHost peek;
  FileSystem fs;
  PcConsole pc;
  Editor ed;
};

}  // namespace ansireel::testing

// The PC speaker as a square wave through SDL2 audio, loaded when the
// speaker is opened. Opened before the terminal is taken, so that audio
// library messages never reach the picture; without SDL2 or a sound device
// (or with sound turned off) it is silent.
#pragma once

#include <cstdint>
#include <memory>

#include "terminal/square_wave.h"

namespace ansireel {

class Speaker {
 public:
  // `enabled` false: silent, SDL is not touched.
  explicit Speaker(bool enabled);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  bool sounding_device() const { return device_ != 0; }
  void ToneOn(int frequency_hz);
  void ToneOff();

 private:
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  uint32_t device_ = 0;
  bool sdl_started_ = false;
  SquareWave wave_;
};

}  // namespace ansireel

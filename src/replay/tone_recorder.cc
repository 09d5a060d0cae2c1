#include "replay/tone_recorder.h"

namespace ansireel {

void ToneRecorder::ToneOn(int frequency_hz) {
  // As the speaker log has it: only changes count.
  if (frequency_hz == frequency_hz_) return;
  frequency_hz_ = frequency_hz;
  events_.push_back(ToneEvent{now_ms_, frequency_hz});
}

}  // namespace ansireel

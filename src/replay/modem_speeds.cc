#include "replay/modem_speeds.h"

namespace ansireel {

namespace {
// Unpaced counts as the fastest of all.
long long Rank(int baud) { return baud == kUnpaced ? 1LL << 40 : baud; }
}  // namespace

int FasterSpeed(int baud) {
  for (const int step : kModemSpeeds) {
    if (Rank(step) > Rank(baud)) return step;
  }
  return baud;
}

int SlowerSpeed(int baud) {
  for (auto it = kModemSpeeds.rbegin(); it != kModemSpeeds.rend(); ++it) {
    if (Rank(*it) < Rank(baud)) return *it;
  }
  return baud;
}

}  // namespace ansireel

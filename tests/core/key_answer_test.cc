// Keys answer at once: a key that comes while a cursor blinks ends the
// blink there, in every key loop that blinks, so each key is read the moment
// it arrives; where no key waits, the blinks keep their times.
#include <gtest/gtest.h>

#include <string>

#include "support/session.h"

namespace ansireel::testing {
namespace {

// The virtual time a run takes when its last key arrives `wait_ms` after the
// one before it.
long long ElapsedWith(const std::string& before, int wait_ms, const std::string& key) {
  Session s;
  return s.RunRaw("\"pic\" Return " + before + " wait " + std::to_string(wait_ms) + " " + key).elapsed_ms;
}

TEST(KeysAnswerAtOnce, ABlinkEndsWhenAKeyArrives) {
  struct Case {
    const char* loop;
    const char* before;
    const char* key;
  };
  const Case cases[] = {
      {"main loop", "Right", "\"x\""},
      {"palette", "Alt-A", "Right"},
      {"half-block mode", "Alt-X", "Right"},
      {"font box cursor", "Alt-U", "Right"},
      {"crosshair", "scrolllock on Right", "Right"},
  };
  for (const Case& c : cases) {
    // The key is read when it arrives, wherever the blink stands.
    const long long base = ElapsedWith(c.before, 13, c.key) - 13;
    for (const int wait_ms : {29, 47, 101}) {
      EXPECT_EQ(ElapsedWith(c.before, wait_ms, c.key) - wait_ms, base) << c.loop << ", wait " << wait_ms;
    }
  }
}

// Keys already waiting cost a blinking loop no time at all.
TEST(KeysAnswerAtOnce, WaitingKeysTakeNoBlinkTime) {
  for (const char* loop : {"Alt-A", "Alt-U"}) {
    Session one;
    Session many;
    const std::string start = std::string("\"pic\" Return ") + loop;
    EXPECT_EQ(many.RunRaw(start + " Right*30").elapsed_ms, one.RunRaw(start + " Right").elapsed_ms) << loop;
  }
}

}  // namespace
}  // namespace ansireel::testing

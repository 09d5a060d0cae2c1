#include <gtest/gtest.h>

#include "terminal/terminal_device.h"

namespace ansireel::testing {
namespace {

// A file name or a SAUCE title in the window title: controls never reach the
// terminal, whatever form they take; everything else passes as it is.
TEST(TerminalTitle, ControlsBecomeQuestionMarks) {
  struct Case {
    const char* text;
    const char* title;
  };
  // clang-format off
  const Case kCases[] = {
      {"pic.ans - Title", "pic.ans - Title"},
      {"bell\x07" "esc\x1B]0;x", "bell?esc?]0;x"},
      {"del\x7F", "del?"},
      {"csi\xC2\x9B" "2J", "csi?2J"},             // U+009B, the 8-bit CSI
      {"st\xC2\x9C", "st?"},                        // U+009C, string terminator
      {"caf\xC3\xA9 \xC2\xA0\xE2\x96\x88", "caf\xC3\xA9 \xC2\xA0\xE2\x96\x88"},  // é, no-break space, █
      {"cut\xC2", "cut\xC2"},
  };
  // clang-format on
  for (const Case& c : kCases) EXPECT_EQ(TerminalDevice::TitleText(c.text), c.title) << c.text;
}

}  // namespace
}  // namespace ansireel::testing

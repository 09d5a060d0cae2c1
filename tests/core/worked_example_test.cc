#include <gtest/gtest.h>

#include "support/session.h"

namespace ansireel::testing {
namespace {

// F-8 twice (red), F-6 four times (blue), Tab, to (5,3), H i, then leave.
TEST(Session, WorkedExampleRecordsExactBytes) {
  Session s;
  const SessionRun run = s.Run("F8*2 F6*4 Tab Right*4 Down*2 \"Hi\" Esc \"Y\" \"N\"", "DF");
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.report;
  EXPECT_EQ(run.art, std::string("\x1B[2J"
                                 "\x1B[1;31;44m"
                                 "\x1B[03;05H"
                                 "\x1B[1;31;44m"
                                 "Hi") +
                         ArtClosing(2));
  ASSERT_EQ(run.text.size(), 3u * 81u);
  EXPECT_EQ(run.text.substr(2 * 81, 81), std::string("    Hi") + std::string(73, ' ') + "\r\n");
}

}  // namespace
}  // namespace ansireel::testing

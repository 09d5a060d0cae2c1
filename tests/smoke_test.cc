/*
 * Checks that a new screen's first cell is a space with attribute 0x07.
 */
#include <gtest/gtest.h>

#include "platform/text_screen.h"

TEST(TextScreen, StartsBlankInLightGrey) {
  ansireel::TextScreen screen;
  EXPECT_EQ(screen.GetCell(0), (ansireel::Cell{' ', 0x07}));
}

// A picture's content: what a file held whole gives, and what the replays
// read from it in pieces, end at the same byte.
#include <gtest/gtest.h>

#include <string>

#include "formats/sauce.h"
#include "replay/replay_source.h"
#include "support/sauce_fixture.h"

namespace ansireel::testing {
namespace {

const std::string kArt = "\x1B[1;31mHello\x1B[0m";

std::string Played(const std::string& file) {
  const auto source = ReplaySource::FromBytes("art.ans", file);
  std::string content;
  std::string piece;
  while (source->Read(piece, 7) == ReplaySource::ReadState::kBytes) content += piece;
  return content;
}

TEST(PictureContent, EndsAtTheMarkOrTheRecordAsTheReplayDoes) {
  SauceFields with_comment;
  with_comment.comments = {"a comment"};
  const struct {
    std::string file;
    std::string content;
  } kCases[] = {
      {"", ""},
      {kArt, kArt},
      {kArt + "\x1A" + "after the mark", kArt},
      {kArt + "\x1A" + SauceBlock({}), kArt},
      // A record with no mark in front of it is still never drawn.
      {kArt + SauceBlock({}), kArt},
      {kArt + SauceBlock(with_comment), kArt},
      // Not a record: drawn like any other bytes.
      {kArt + "SAUCE00", kArt + "SAUCE00"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PictureContent(c.file), c.content) << c.file;
    EXPECT_EQ(Played(c.file), c.content) << c.file;
  }
}

}  // namespace
}  // namespace ansireel::testing

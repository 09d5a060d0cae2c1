// A part of the web page's recording: it starts from the page the bytes
// before it left, keeps its own changes and tunes, renumbered, and lasts as
// long as its own tunes unpaced.
#include "render/page_cut.h"

#include <gtest/gtest.h>

#include "render/replay_render.h"
#include "support/bbs_page.h"

namespace ansireel::testing {
namespace {

// The page a recording shows once its first `bytes` bytes are played.
TextScreen::Page PageAfter(const PageRecording& recording, uint64_t bytes) {
  TextScreen::Page page = TextScreen().page();
  for (const PageChange& change : recording.changes)
    if (change.byte < bytes)
      for (const PageCell& cell : change.cells) {
        page[2 * cell.index] = cell.cell.character;
        page[2 * cell.index + 1] = cell.cell.attribute;
      }
  return page;
}

TEST(PageCut, APartStartsFromThePageBeforeIt) {
  std::string art = "\x1B[2J\x1B[1;31mfirst line\r\n\x1B[MFT200L16CE\x0E";
  for (int i = 0; i < 20; ++i) art += "\x1B[3" + std::to_string(i % 8) + "mword" + std::to_string(i) + " ";
  art += "\x1B[MFL16G\x0E the end";
  auto source = ReplaySource::FromBytes("art", art);
  const PageRecording whole = RecordPage(*source);
  ASSERT_EQ(whole.tunes.size(), 2u);
  const uint64_t from = 40, to = whole.total_bytes - 5;
  const PageRecording part = CutPage(whole, from, to);
  EXPECT_EQ(part.total_bytes, to - from + 1);
  // Its first byte shows the page as the first 40 bytes left it, and its
  // end the page of the first `to` bytes.
  EXPECT_EQ(PageAfter(part, 1), PageAfter(whole, from));
  EXPECT_EQ(PageAfter(part, part.total_bytes), PageAfter(whole, to));
  EXPECT_EQ(PageAfter(whole, to), BbsPageOf(std::string_view(art).substr(0, to)).page());
  // The first tune ended before the part, the second is in it.
  ASSERT_EQ(part.tunes.size(), 1u);
  EXPECT_EQ(part.tunes[0].byte, whole.tunes[1].byte - (from - 1));
  // Unpaced, it lasts as long as its tune.
  EXPECT_EQ(LengthMs(ShapeOf(part), 0), part.tunes[0].duration_ms);
  // Nothing cut: the same recording.
  const PageRecording all = CutPage(whole, 0, whole.total_bytes);
  EXPECT_EQ(all.total_bytes, whole.total_bytes);
  EXPECT_EQ(all.changes.size(), whole.changes.size());
  EXPECT_EQ(all.tunes.size(), whole.tunes.size());
}

}  // namespace
}  // namespace ansireel::testing

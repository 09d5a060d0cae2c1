// A part of the web page's replay: it starts from the page the bytes before
// it left, keeps its own changes and tunes, renumbered, and lasts as long as
// its own tunes unpaced.
#include <gtest/gtest.h>

#include "render/html_page.h"
#include "render/page_reading.h"
#include "replay/replay_pace.h"
#include "support/bbs_page.h"

namespace ansireel::testing {
namespace {

// Cells are all the page keeps of a font: a blank one will do.
PsfFont BlankFont() {
  PsfFont font;
  font.width = 8;
  font.height = 16;
  font.glyph_count = 256;
  font.bytes_per_row = 1;
  font.glyphs.assign(256 * 16, 0);
  return font;
}

PageRead PageOf(const std::string& art, uint64_t from, std::optional<uint64_t> to) {
  auto source = ReplaySource::FromBytes("art", art);
  std::string html;
  PageOptions options;
  options.from_bytes = from;
  options.to_bytes = to;
  WriteHtmlPage(*source, BlankFont(), VgaPicturePalette(), options, StringSink(html));
  std::optional<PageRead> read = ReadPage(html);
  EXPECT_TRUE(read);
  return read.value_or(PageRead{});
}

ReplayShape ShapeOf(const PageRead& read) {
  ReplayShape shape;
  shape.total_bytes = read.total_bytes;
  for (const PageRead::Tune& tune : read.tunes) shape.tunes.push_back(TuneSpan{tune.byte, tune.duration_ms});
  return shape;
}

TEST(PageCut, APartStartsFromThePageBeforeIt) {
  std::string art = "\x1B[2J\x1B[1;31mfirst line\r\n\x1B[MFT200L16CE\x0E";
  for (int i = 0; i < 20; ++i) art += "\x1B[3" + std::to_string(i % 8) + "mword" + std::to_string(i) + " ";
  art += "\x1B[MFL16G\x0E the end";
  const PageRead whole = PageOf(art, 0, std::nullopt);
  ASSERT_EQ(whole.total_bytes, art.size());
  ASSERT_EQ(whole.tunes.size(), 2u);
  const uint64_t from = 40, to = whole.total_bytes - 5;
  const PageRead part = PageOf(art, from, to);
  EXPECT_EQ(part.total_bytes, to - from + 1);
  // Its first byte shows the page as the first 40 bytes left it, and its
  // end the page of the first `to` bytes.
  EXPECT_EQ(ScreenAfter(part, 1).page(), ScreenAfter(whole, from).page());
  EXPECT_EQ(ScreenAfter(part, part.total_bytes).page(), ScreenAfter(whole, to).page());
  EXPECT_EQ(ScreenAfter(whole, to).page(), BbsPageOf(std::string_view(art).substr(0, to)).page());
  // The first tune ended before the part, the second is in it.
  ASSERT_EQ(part.tunes.size(), 1u);
  EXPECT_EQ(part.tunes[0].byte, whole.tunes[1].byte - (from - 1));
  // Unpaced, it lasts as long as its tune.
  EXPECT_EQ(LengthMs(ShapeOf(part), 0), part.tunes[0].duration_ms);
  // Nothing cut: the same page.
  const PageRead all = PageOf(art, 0, whole.total_bytes);
  EXPECT_EQ(all.total_bytes, whole.total_bytes);
  EXPECT_EQ(all.pages.size(), whole.pages.size());
  EXPECT_EQ(all.tunes.size(), whole.tunes.size());
}

}  // namespace
}  // namespace ansireel::testing

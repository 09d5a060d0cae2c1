/*
 * Splits command lines at blanks, passes them to ParseRenderArguments and checks which alternative
 * of the returned variant comes back. Accepted lines must hold RenderOptions with the expected
 * fields, given or defaulted. Refused lines must hold a RenderUsageError.
 */
#include "app/render_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ansireel {
namespace {

// Runs of blanks count as one separator, so "" gives no arguments at all, and no argument here can
// be empty or contain a blank. No program name is put in front.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(RenderOptions, ReadsEveryArgument) {
  const auto parsed =
      ParseRenderArguments(Words("art.ans -o out.GIF --baud 2400 --fps 10 --font f.psf --9px --ice --scale 3 --quiet"));
  // Stops the test before std::get below would throw on the wrong alternative; the problem text is
  // fetched only on failure.
  ASSERT_TRUE(std::holds_alternative<RenderOptions>(parsed)) << std::get<RenderUsageError>(parsed).problem;
  const RenderOptions& o = std::get<RenderOptions>(parsed);
  EXPECT_EQ(o.input, "art.ans");
  EXPECT_EQ(o.output, "out.GIF");
  // The kind comes from the extension whatever its case: ".GIF" counts as ".gif".
  EXPECT_EQ(o.kind, PictureKind::kGif);
  EXPECT_EQ(o.baud, 2400);
  EXPECT_EQ(o.fps, 10);
  EXPECT_EQ(o.font_path, "f.psf");
  EXPECT_TRUE(o.nine_pixel_cells);
  EXPECT_TRUE(o.ice_colours);
  EXPECT_EQ(o.canvas, Canvas::kScreen);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.quiet);
}

TEST(RenderOptions, DefaultsFollowThePictureKind) {
  // Only a PNG defaults to the tall canvas. In "dir.d/a.htm" the directory's dot must not be taken
  // for the extension's.
  const struct {
    const char* line;
    PictureKind kind;
    Canvas canvas;
  } cases[] = {
      {"a.ans -o a.png", PictureKind::kPng, Canvas::kTall},
      {"a.ans -o a.png --canvas screen", PictureKind::kPng, Canvas::kScreen},
      {"a.ans -o a.gif", PictureKind::kGif, Canvas::kScreen},
      {"a.ans -o a.html", PictureKind::kHtml, Canvas::kScreen},
      {"- -o dir.d/a.htm --canvas screen", PictureKind::kHtml, Canvas::kScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseRenderArguments(Words(c.line));
    ASSERT_TRUE(std::holds_alternative<RenderOptions>(parsed)) << std::get<RenderUsageError>(parsed).problem;
    EXPECT_EQ(std::get<RenderOptions>(parsed).kind, c.kind);
    EXPECT_EQ(std::get<RenderOptions>(parsed).canvas, c.canvas);
    EXPECT_EQ(std::get<RenderOptions>(parsed).baud, kDefaultBaud);
    EXPECT_EQ(std::get<RenderOptions>(parsed).fps, kDefaultFps);
  }
}

TEST(RenderOptions, RefusesWhatCannotBeRendered) {
  for (const char* line : {"", "a.ans", "a.ans -o", "a.ans -o a.jpg", "a.ans -o png", "a.ans -o a.png/x",
                           "a.ans b.ans -o a.png", "a.ans -o a.png --baud 299", "a.ans -o a.png --baud 115201",
                           "a.ans -o a.png --baud fast", "a.ans -o a.gif --fps 0", "a.ans -o a.gif --fps 51",
                           "a.ans -o a.png --scale 5", "a.ans -o a.png --scale 0", "a.ans -o a.png --canvas wide",
                           "a.ans -o a.gif --canvas tall", "a.ans -o a.png --font", "a.ans -o a.png --bogus"}) {
    SCOPED_TRACE(line);
    // Only the alternative is checked, not the reason, so a new line should be wrong in one way
    // only.
    EXPECT_TRUE(std::holds_alternative<RenderUsageError>(ParseRenderArguments(Words(line))));
  }
}

}  // namespace
}  // namespace ansireel

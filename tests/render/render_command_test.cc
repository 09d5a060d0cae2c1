// The render command's ways to fail, and what it leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/render_options.h"
#include "render/psf_file.h"
#include "render/psf_fixtures.h"
#include "render/raster.h"
#include "render/render_support.h"
#include "render/replay_render.h"
#include "replay/replay_source.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

TEST(RenderCommand, BadInputEndsWithOneLineAndAStatus) {
  TempDir dir;
  dir.Write("art.ans", "hello");
  dir.Write("cut.psf", Psf2Font(8, 16, 256).substr(0, 1000));
  dir.Write("big.psf", Psf2Header(8, 16, 1 << 20));
  const std::string art = dir.File("art.ans");
  const struct {
    std::string arguments;
    int status;
    std::string report_start;
  } cases[] = {
      {art + " -o " + dir.File("art.jpg"), 2, "ansireel: OUT must end in .png, .gif, .html, .mp4 or .webm"},
      {art, 2, "ansireel: render needs -o OUT"},
      {dir.File("missing.ans") + " -o " + dir.File("a.png"), 2,
       "ansireel: cannot open " + dir.File("missing.ans") + ": No such file or directory (I/O error 2)"},
      {dir.path() + " -o " + dir.File("a.png"), 21, "ansireel: cannot open " + dir.path()},
      {art + " -o " + dir.File("a.png") + " --font " + dir.File("none.psf"), 2,
       "ansireel: cannot read font " + dir.File("none.psf") + ": No such file or directory (I/O error 2)"},
      {art + " -o " + dir.File("a.png") + " --font " + dir.File("cut.psf"), 1,
       "ansireel: font " + dir.File("cut.psf") + ": truncated font data"},
      {art + " -o " + dir.File("a.png") + " --font " + dir.File("big.psf"), 1,
       "ansireel: font " + dir.File("big.psf") + ": font header gives impossible sizes"},
      {art + " -o " + dir.File("no/such/dir/a.png"), 2,
       "ansireel: cannot create " + dir.File("no/such/dir/a.png") + ": No such file or directory (I/O error 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RenderRun run = Render(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.report.substr(0, c.report_start.size()), c.report_start);
    // One line, and the usage after a usage error.
    if (run.report.find("\nusage:") == std::string::npos) {
      EXPECT_EQ(run.report.find('\n'), std::string::npos);
    }
  }
  // Nothing but the inputs is left.
  EXPECT_FALSE(dir.Exists("a.png"));
  EXPECT_FALSE(dir.Exists("art.jpg"));
}

// OUT is replaced only when it is a regular file: a directory, a FIFO or a
// link under its name is refused with a line naming OUT (not the temporary
// file beside it) and left as it was.
TEST(RenderCommand, OutThatIsNotARegularFileIsLeftAlone) {
  TempDir dir;
  dir.Write("art.ans", "hello");
  dir.Write("target", "theirs");
  ASSERT_EQ(::mkdir(dir.File("dir.png").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir.File("fifo.png").c_str(), 0644), 0);
  ASSERT_EQ(::symlink(dir.File("target").c_str(), dir.File("link.png").c_str()), 0);
  const struct {
    const char* out;
    int status;
    const char* kind;
  } cases[] = {{"dir.png", 21, "a directory"}, {"fifo.png", 22, "a FIFO"}, {"link.png", 40, "a symbolic link"}};
  for (const auto& c : cases) {
    const RenderRun run = Render(dir.File("art.ans") + " -o " + dir.File(c.out));
    EXPECT_EQ(run.status, c.status) << c.out;
    // A directory is named as every command names one.
    const std::string why = c.status == 21 ? std::string("Is a directory")
                                           : "it is " + std::string(c.kind) + ", not a regular file, and is left alone";
    EXPECT_EQ(run.report,
              "ansireel: cannot write " + dir.File(c.out) + ": " + why + " (I/O error " + std::to_string(c.status) + ")");
  }
  struct stat info {};
  EXPECT_TRUE(::lstat(dir.File("dir.png").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
  EXPECT_TRUE(::lstat(dir.File("fifo.png").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
  EXPECT_TRUE(::lstat(dir.File("link.png").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
  EXPECT_EQ(dir.Read("target"), "theirs");
  // No temporary file is left beside them.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 5);
}

TEST(RenderCommand, AnyPsfFontSetsTheCellSize) {
  TempDir dir;
  dir.Write("art.ans", "hello");
  dir.Write("8x8.psf.gz", Gzip(Psf1Font(8, false)));
  ASSERT_EQ(
      Render(dir.File("art.ans") + " -o " + dir.File("a.png") + " --canvas screen --font " + dir.File("8x8.psf.gz"))
          .status,
      0);
  const DecodedPng png = DecodePng(dir.Read("a.png").value_or(""));
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.image.width, 640);
  EXPECT_EQ(png.image.height, 25 * 8);
  EXPECT_EQ(png.bit_depth, 4);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// A drawing made in the editor, rendered from its recording, is the canvas
// the editor showed (rows 1-23; rows 24 and 25 are the editor's own).
TEST(RenderCommand, AnEditorRecordingRendersToTheEditorsCanvas) {
  Session session;
  const SessionRun run = session.Run("F8 F8 \"Hello\" Return F6 F5 Tab \"World\" Down*3 Alt-1 Down \"over\"", "pic");
  ASSERT_NE(run.final_screen.RowText(1).find("Hello"), std::string::npos);
  ASSERT_NE(run.final_screen.RowText(2).find("World"), std::string::npos);
  session.dir.Write("pic.ans", run.art);
  ASSERT_EQ(Render(session.dir.File("pic.ans") + " -o " + session.dir.File("pic.png") + " --canvas screen").status, 0);
  const DecodedPng png = DecodePng(session.dir.Read("pic.png").value_or(""));
  ASSERT_TRUE(png.ok);
  const auto font = LoadPsfFile(kDefaultFontPath);
  ASSERT_TRUE(std::holds_alternative<PsfFont>(font));
  CellGrid canvas;
  canvas.rows = 23;
  for (int i = 0; i < 23 * kColumns; ++i) canvas.cells.push_back(run.final_screen.GetCell(i));
  const IndexedImage expected = Rasterise(canvas, std::get<PsfFont>(font), {});
  IndexedImage top(png.image.width, 23 * 16);
  std::copy(png.image.pixels.begin(), png.image.pixels.begin() + top.pixels.size(), top.pixels.begin());
  EXPECT_EQ(top, expected);
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

TEST(RenderCommand, ATallCanvasKeepsItsFirstRowsUpToTheLimit) {
  const struct {
    int lines;
    int rows;
  } cases[] = {
      {3, 3},                               // blank rows below are left out
      {40, 40},                             // rows that scrolled stay above
      {kMostTallRows + 50, kMostTallRows},  // a picture no viewer could open
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string art;
    for (int line = 1; line <= c.lines; ++line) art += std::to_string(line) + "\r\n";
    const auto source = ReplaySource::FromBytes("tall.ans", art);
    const CellGrid grid = FinalPicture(*source, true);
    ASSERT_EQ(grid.rows, c.rows);
    EXPECT_EQ(grid.At(0, 0).character, '1');
    EXPECT_EQ(grid.At(0, c.rows - 1).character, std::to_string(c.rows)[0]);
  }
}

}  // namespace
}  // namespace ansireel::testing

namespace ansireel::testing {
namespace {

// The editor's scrolling mode scrolls the screen with a character at the
// last cell and goes on drawing at screen rows: the tall canvas keeps the
// rows that went, so it holds the picture as NAME.TXT has it, row for row.
// (ansilove, which places rows from the top of its canvas, draws them over
// one another.)
TEST(RenderCommand, AScrolledEditorRecordingIsOneTallPicture) {
  std::string keys = "Shift-F10";
  for (int line = 1; line <= 35; ++line) keys += " \"line " + std::to_string(line) + "\" Return";
  Session session;
  const SessionRun run = session.Run(keys, "tall");
  const auto source = ReplaySource::FromBytes("tall.ANS", run.art);
  const CellGrid grid = FinalPicture(*source, true);
  std::string text;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < 79; ++column) text += static_cast<char>(grid.At(column, row).character);
    text += "\r\n";
  }
  // 35 lines; the blank row the cursor was left on is below the picture.
  ASSERT_EQ(grid.rows, 35);
  EXPECT_EQ(text, run.text.substr(0, text.size()));
  EXPECT_EQ(run.text.substr(text.size()), std::string(79, ' ') + "\r\n");
}

}  // namespace
}  // namespace ansireel::testing

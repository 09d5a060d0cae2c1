// A recording started from a picture begins with the picture's first rows as
// the render's tall canvas has them, whatever the file holds.
#include "files/picture_canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "corrections/canvas_cells.h"
#include "pc/tall_canvas.h"
#include "render/replay_render.h"
#include "replay/replay_source.h"
#include "support/session.h"
#include "system/file_system.h"

namespace ansireel {
namespace {

std::string Lines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "\x1B[1;3" + std::to_string(i % 8) + "mrow " + std::to_string(i) + "\r\n";
  return bytes;
}

TEST(PictureCanvas, IsTheRenderedTallCanvasCutTo23Rows) {
  const std::string kFiles[] = {
      "",
      "\x1B[2J\x1B[5;10H\x1B[44m blue \x1B[0m",
      Lines(40),
      Lines(5) + std::string(30, '\n') + "\x1B[41m last \x1B[0m",
      // A tune that never ends stops where the music does, as on a BBS.
      "\x1B[MT120 L8 CDE" + Lines(6),
      // A number before M deletes rows.
      Lines(10) + "\x1B[3;1H\x1B[2M",
      Lines(3) + "\x1A" + "after the end",
  };
  for (const std::string& file : kFiles) {
    const OpenedPicture picture = PictureCanvas(file);
    const auto source = ReplaySource::FromBytes("picture.ans", file);
    const CellGrid tall = FinalPicture(*source, true);
    // The tall canvas keeps blank rows that scrolled away; the picture ends
    // at its last row drawn.
    ASSERT_LE(picture.rows, tall.rows) << file;
    for (int row = 1; row <= kCanvasRows && row <= tall.rows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell drawn = tall.At(column - 1, row - 1);
        const Cell cell = picture.canvas.GetCell(CellIndexOf(column, row));
        if (row <= picture.rows) {
          ASSERT_EQ(cell, drawn) << "row " << row << " column " << column << " of " << file;
        } else {
          ASSERT_TRUE(BlankOnBlack(drawn)) << "row " << row << " column " << column << " of " << file;
        }
      }
    }
  }
}

// Read as a stream, a picture is the one held whole, its SAUCE record
// never painted even without a 0x1A before it; a FIFO ends where it ends.
TEST(PictureCanvas, StreamedIsTheSameAsHeldWhole) {
  testing::TempDir dir;
  const std::string kFiles[] = {
      "",
      Lines(40),
      Lines(3) + "\x1A" + "after the end",
      Lines(5) + std::string(70000, 'x'),
      Lines(2) + "SAUCE00" + std::string(121, 'A'),  // a record with no 0x1A before it
  };
  FileSystem fs({}, FileNames::kHost);
  for (const std::string& file : kFiles) {
    dir.Write("pic.ans", file);
    const OpenedPicture whole = PictureCanvas(file);
    const OpenedPicture streamed = StreamedPictureCanvas(fs, dir.File("pic.ans"));
    EXPECT_EQ(streamed.rows, whole.rows) << file.substr(0, 40);
    EXPECT_EQ(streamed.rowsLeftOut, whole.rowsLeftOut);
    EXPECT_TRUE(streamed.canvas.page() == whole.canvas.page()) << file.substr(0, 40);
  }
}

}  // namespace
}  // namespace ansireel

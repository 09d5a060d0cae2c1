// The rules replays read scene files by, shown by small files in every
// output alike: the page `play` ends on, the screen PNG, the GIF's last
// frame and the web page's picture at its end; the tall PNG and the canvas
// `--open` starts from. Pictures are decoded back into cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play_command.h"
#include "app/render_options.h"
#include "edit/canvas_cells.h"
#include "render/font_file.h"
#include "render/raster.h"
#include "files/picture_canvas.h"
#include "platform/exact_colour.h"
#include "platform/tall_canvas.h"
#include "render/render_support.h"
#include "render/replay_render.h"
#include "support/bbs_page.h"
#include "support/session.h"

namespace ansireel::testing {
namespace {

// Cells from `column` of `row` (1-based) hold `text`, all in `attribute`.
struct Cells {
  // The row is fixed for the whole run: ExpectCells counts the column up by one for each
  // character, so text has to fit between column and the right edge.
  int column;
  int row;
  std::string text;
  // Low four bits are the foreground, the next three the background, as in 0x47 for grey on red.
  // Spaces in text are checked against it like any other character, which is how the fixtures pin
  // the colour of erased and scrolled-in cells.
  uint8_t attribute = 0x07;
};

// One scene and what it must become. Page and tall list only the telling cells; the test also
// compares whole grids with each other, so a cell not listed here still has to agree between the
// outputs.
struct SceneFile {
  // Serves as the trace label and as the stem of the .ans file, so it must be unique and fit for a
  // file name.
  const char* name;
  std::string art;
  std::vector<Cells> page;  // the 80 x 25 page at the end
  // Counts rows up to the last one that matters, so blank rows at the bottom are not in it; a row
  // from which ink has scrolled off the page still is.
  int tall_rows;
  std::vector<Cells> tall;  // the tall canvas
  // Exact colours: how pictures draw them is the rasteriser's affair, so
  // their cells are checked in the grids, not in the pixels.
  bool exact = false;
};

// Numbers below ten get a leading zero, so Lines(9, 10, "l") gives l09 and l10. The last line ends
// in CR LF too, which leaves the cursor on the row below it; the row numbers in the fixtures count
// on that.
std::string Lines(int from, int to, const std::string& prefix) {
  std::string art;
  for (int line = from; line <= to; ++line) art += prefix + (line < 10 ? "0" : "") + std::to_string(line) + "\r\n";
  return art;
}

// Five letters, each coloured by a different form: R by palette index, B by a 24-bit background, Y
// and G by the forms ending in t, C by the colon form. B keeps R's foreground (0x14) and G keeps
// Y's (0x2E), because resets stand only before Y and after G and C.
const std::string kColourRow =
    "\x1B[38;5;196mR\x1B[48;2;0;0;170mB\x1B[0m\x1B[1;255;255;85tY\x1B[0;0;170;0tG\x1B[0m\x1B[38:2::0:170:170mC\x1B[0m";

// In the first scene X fills column 80 of row 25, so the page scrolls: X moves to row 24 and the
// new row comes in red, 0x47, while the tall canvas gets it in 0x07. In ScrollRegion the region is
// rows 2 to 24; thirty lines leave l09 to l30 on rows 2 to 23 and row 24 empty. Deleting two lines
// at row 3 takes out l10 and l11, so l12 stands on row 3 and l30 on row 21. The header and footer
// lie outside the region and stay.
std::vector<SceneFile> Fixtures() {
  return {
      {"RowsComeInBlankOnTheTallCanvas", "\x1B[25;80H\x1B[41mX\x1B[0m\x1B[5CY",
       {{80, 24, "X", 0x47}, {1, 25, "     ", 0x47}, {6, 25, "Y"}, {7, 25, "  ", 0x47}},
       26,
       {{80, 25, "X", 0x47}, {1, 26, "     Y  "}}},
      {"BlankRowsBelowAreLeftOut", "X" + [] {
         // A thousand line ends push X off the page, so the page is blank at 1,1, while the tall
         // canvas still has X on its one row.
         std::string crlf;
         for (int i = 0; i < 1000; ++i) crlf += "\r\n";
         return crlf;
       }(),
       {{1, 1, "  "}},
       1,
       {{1, 1, "X "}}},
      {"AClearScreenStartsTheCanvasAgain", Lines(1, 40, "old ") + "\x1B[2Jnew\r\nframe",
       {{1, 1, "new "}, {1, 2, "frame "}},
       2,
       {{1, 1, "new "}, {1, 2, "frame "}}},
      {"UnixLineEndsStartAtColumnOne", "menu\n  one\n  two\n", {{1, 2, "  one "}, {1, 3, "  two "}}, 3,
       {{1, 2, "  one "}, {1, 3, "  two "}}},
      {"OneCrKeepsTheConsolesLineFeed", "a\r\nb\nc", {{1, 2, "b "}, {1, 3, " c"}}, 3, {{1, 3, " c"}}},
      {"EraseForms", "\x1B[2;1Hstale text\r\x1B[2Knew\x1B[3;1HABCDEF\x1B[3;3H\x1B[1K\x1B[5;1Hgone\x1B[4;1H\x1B[0J",
       {{1, 2, "new    "}, {1, 3, "   DEF"}, {1, 5, "    "}},
       3,
       {{1, 2, "new    "}, {1, 3, "   DEF"}}},
      {"ColoursBeyondTheSixteen", kColourRow + "\r\n" + Lines(1, 30, "line ") + kColourRow,
       {{1, 25, "R", 0x04}, {2, 25, "B", 0x14}, {3, 25, "Y", 0x0E}, {4, 25, "G", 0x2E}, {5, 25, "C", 0x03}},
       32,
       {{1, 1, "R", 0x04}, {2, 1, "B", 0x14}, {5, 1, "C", 0x03}, {1, 32, "R", 0x04}, {4, 32, "G", 0x2E}},
       true},
      {"TuneOpenedWithBar", "A\x1B[|T120L8CDE\x0E" "B", {{1, 1, "AB "}}, 1, {{1, 1, "AB "}}},
      {"ScrollRegion",
       "\x1B[2J\x1B[1;1Hheader\x1B[25;1Hfooter\x1B[2;24r\x1B[2;1H" + Lines(1, 30, "l") + "\x1B[3;1H\x1B[2M",
       {{1, 1, "header"}, {1, 2, "l09"}, {1, 3, "l12"}, {1, 21, "l30"}, {1, 22, "   "}, {1, 25, "footer"}},
       25,
       {{1, 2, "l09"}, {1, 21, "l30"}, {1, 25, "footer"}}},
  };
}

// Takes the grid as a function of 1-based column and row, so that pages indexed by cell and grids
// counted from zero share one check. Failures are EXPECTs: one run reports every wrong cell.
void ExpectCells(const std::vector<Cells>& expected, const std::function<Cell(int, int)>& at, const char* what) {
  for (const Cells& c : expected)
    for (size_t i = 0; i < c.text.size(); ++i) {
      const int column = c.column + static_cast<int>(i);
      const Cell cell = at(column, c.row);
      EXPECT_EQ(cell.character, static_cast<uint8_t>(c.text[i])) << what << " at " << column << "," << c.row;
      EXPECT_EQ(cell.attribute, c.attribute) << what << " at " << column << "," << c.row;
    }
}

// Starts from a fresh page and puts the changes on in their recorded order, so a later change to a
// cell replaces an earlier one and the result is the page at the end of the recording.
TextScreen PageOfRecording(const PageRecording& recording) {
  TextScreen page;
  for (const PageChange& change : recording.changes)
    for (const PageCell& cell : change.cells) page.PutCell(cell.index, cell.cell.character, cell.cell.attribute);
  return page;
}

RgbPicture RgbOf(const IndexedImage& image, const PicturePalette& palette) {
  return RgbPicture{image.width, image.height, ToRgb(image, palette)};
}

class SceneFiles : public ::testing::Test {
 protected:
  // The reader is built from a reference picture made by the same render command, so it has to
  // exist before Expected or ReadPng is called. A failed ASSERT here keeps the test body from
  // running, so the tests can use reader_ and font_ without checking them.
  void SetUp() override {
    dir_.Write("reference.ans", ReferenceArt());
    ASSERT_EQ(Render(dir_.File("reference.ans") + " -o " + dir_.File("reference.png")).status, 0);
    const auto reference = DecodePngRgb(dir_.Read("reference.png").value_or(""));
    ASSERT_TRUE(reference);
    reader_.emplace(*reference, 8, 16);
    ASSERT_TRUE(reader_->ok());
    const auto font = LoadPsfFile(kDefaultFontPath);
    ASSERT_TRUE(std::holds_alternative<PsfFont>(font));
    font_ = std::get<PsfFont>(font);
  }

  // The cells a picture of `grid` reads back as.
  std::vector<std::vector<ReadCell>> Expected(const CellGrid& grid) const {
    return reader_->Read(RgbOf(Rasterise(grid, font_, {}), VgaPicturePalette()));
  }
  // Uses EXPECT because ASSERT cannot stand in a function that returns a value. A file that is
  // absent or does not decode gives an empty result after the failure is noted.
  std::vector<std::vector<ReadCell>> ReadPng(const std::string& name) const {
    const auto png = DecodePngRgb(dir_.Read(name).value_or(""));
    EXPECT_TRUE(png) << name;
    return png ? reader_->Read(*png) : std::vector<std::vector<ReadCell>>{};
  }

  TempDir dir_;
  std::optional<CellReader> reader_;
  PsfFont font_;
};

// The page of play is the yardstick: it is checked against the listed cells first, then the screen
// grid and the web page are compared with it cell by cell. The tall grid has its own list and is
// the yardstick for --open. Most checks are ASSERTs, which end the whole test, so the scenes after
// a failing one are not tried in that run.
TEST_F(SceneFiles, EveryOutputShowsTheSamePicture) {
  for (const SceneFile& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    const std::string file = dir_.File(std::string(f.name) + ".ans");
    dir_.Write(std::string(f.name) + ".ans", f.art);

    // play: the page at the end.
    ASSERT_EQ(RunPlayCommand({file, "--baud", "0", "--no-sound", "--dump-at", "100000000", dir_.File("end.dump")}), 0);
    const TextScreen played = PageFromDump(dir_.Read("end.dump").value_or(""));
    ExpectCells(f.page, [&](int c, int r) { return played.GetCell(CellIndexOf(c, r)); }, "play");

    // The pictures' grids: the screen is the page play ends on.
    auto source = ReplaySource::FromBytes("scene.ans", f.art);
    // The second argument picks the canvas: false gives the 80 x 25 page, true the tall one. Each
    // picture gets a new source over the same bytes, so none depends on what an earlier pass has
    // read.
    const CellGrid screen = FinalPicture(*source, false);
    for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(screen.cells[static_cast<size_t>(i)], played.GetCell(i)) << i;
    source = ReplaySource::FromBytes("scene.ans", f.art);
    const CellGrid tall = FinalPicture(*source, true);
    ASSERT_EQ(tall.rows, f.tall_rows);
    // Cells count from 1 and CellGrid::At from 0, hence the subtraction.
    ExpectCells(f.tall, [&](int c, int r) { return tall.At(c - 1, r - 1); }, "tall");

    // The web page at its end.
    source = ReplaySource::FromBytes("scene.ans", f.art);
    const TextScreen page = PageOfRecording(RecordPage(*source));
    for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(page.GetCell(i), played.GetCell(i)) << i;

    // --open: the tall canvas's first rows.
    const OpenedPicture opened = PictureCanvas(f.art);
    EXPECT_EQ(std::max(opened.rows, 1), tall.rows);
    // Bounded by both heights: the opened canvas holds kCanvasRows rows at most, and a scene such
    // as the 32-row colour one goes on below that.
    for (int row = 1; row <= kCanvasRows && row <= tall.rows; ++row)
      for (int column = 1; column <= kColumns; ++column)
        ASSERT_EQ(opened.canvas.GetCell(CellIndexOf(column, row)), tall.At(column - 1, row - 1)) << column << "," << row;

    // The checks below read pixels, so ColoursBeyondTheSixteen leaves here; a check on grids
    // belongs above this line.
    if (f.exact) continue;
    ASSERT_EQ(Render(file + " -o " + dir_.File("screen.png") + " --canvas screen").status, 0);
    EXPECT_EQ(ReadPng("screen.png"), Expected(screen)) << "screen PNG";
    // Without --canvas the PNG is the tall canvas; the screen has to be asked for.
    ASSERT_EQ(Render(file + " -o " + dir_.File("tall.png")).status, 0);
    EXPECT_EQ(ReadPng("tall.png"), Expected(tall)) << "tall PNG";
    ASSERT_EQ(Render(file + " -o " + dir_.File("last.gif") + " --baud 0").status, 0);
    const DecodedGif gif = DecodeGif(dir_.Read("last.gif").value_or(""));
    // Taking the last screen of an empty list would be undefined, so this has to stop the test.
    ASSERT_TRUE(gif.ok && !gif.screens.empty());
    EXPECT_EQ(reader_->Read(RgbOf(gif.screens.back(), gif.palette)), Expected(screen)) << "GIF";
  }
}

// Tunes opened by ESC[N and ESC[| sound and end as those opened by ESC[M.
TEST_F(SceneFiles, EveryTuneOpeningPlays) {
  std::vector<std::string> logs;
  for (const char* opening : {"\x1B[M", "\x1B[N", "\x1B[|"}) {
    // The first tune ends at the 0x0E byte, the second at the line end, which still moves the
    // cursor: C must land at the start of row 2, and no note letters may show. The literal is
    // split before B because B is a hex digit and would otherwise join the escape.
    dir_.Write("tune.ans", std::string("A") + opening + "T120L8CDE\x0E" "B" + opening + "GAB\r\nC");
    ASSERT_EQ(RunPlayCommand({dir_.File("tune.ans"), "--baud", "0", "--speaker-log", dir_.File("tune.log"), "--dump-at",
                              "100000", dir_.File("tune.dump")}),
              0);
    logs.push_back(dir_.Read("tune.log").value_or(""));
    const TextScreen page = PageFromDump(dir_.Read("tune.dump").value_or(""));
    EXPECT_EQ(ScreenText(page, 1, 2), "AB" + std::string(78, ' ') + "\nC" + std::string(79, ' ') + "\n") << opening;
  }
  // Unreadable logs come back as empty strings and would be equal to each other, so the first log
  // must hold at least one tone.
  EXPECT_NE(logs[0].find(" on "), std::string::npos);
  EXPECT_EQ(logs[1], logs[0]);
  EXPECT_EQ(logs[2], logs[0]);
}

// The whole --open run: its canvas starts as the tall canvas has the file
// (here without CR: each LF a new line).
TEST_F(SceneFiles, OpenStartsFromTheTallCanvas) {
  // Thirty lines are more than a page, so the old frame has scrolled before the second clear. None
  // of it may be left in the canvas.
  std::string old_frame;
  for (int line = 1; line <= 30; ++line) old_frame += "old " + std::to_string(line) + "\n";
  const std::string art = "\x1B[2J" + old_frame + "\x1B[2J\x1B[38;5;196mmenu\x1B[0m\n  one\n\x1B[41m\x1B[2K  two";
  Session s;
  s.dir.Write("menu.ans", art);
  s.options.recording.openPath = s.dir.File("menu.ans");
  // The dump is the script's only step, so it shows the canvas as opened, before any typing.
  const SessionRun run = s.Run("dump start.dump", "new");
  const TextScreen start = PageFromDump(s.dir.Read("start.dump").value_or(""));
  EXPECT_EQ(ScreenText(start, 1, 3), "menu" + std::string(76, ' ') + "\n  one" + std::string(75, ' ') + "\n  two" +
                                         std::string(75, ' ') + "\n");
  EXPECT_EQ(start.GetCell(CellIndexOf(1, 1)).attribute, 0x04);
  // The line erase fills the row in the current colour, so red reaches column 80 though the text
  // ends at column 5.
  EXPECT_EQ(start.GetCell(CellIndexOf(80, 3)).attribute, 0x47);
  EXPECT_EQ(ScreenText(start, 4, 4), std::string(80, ' ') + "\n");
}

// A picture in 24-bit colour: every cell keeps its exact colours in the
// grids the pictures are drawn from, through the scrolls of the screen and
// onto the tall canvas, while the page of play and --open hold the nearest
// of the sixteen.
TEST_F(SceneFiles, ATrueColourPictureKeepsItsColoursExactly) {
  // Each cell gets its own pair of colours, so a cell shifted by a row or a column is noticed. The
  // factors keep each channel within a byte: at column 79 and row 30 the largest are 237, 210 and
  // 150, and 255 - 237 is still 18.
  const auto rgb_of = [](int column, int row) {
    return CellRgb{PackRgb(column * 3, 255 - column * 3, row * 7), PackRgb(row * 5, column, 128)};
  };
  std::string art;
  for (int row = 1; row <= 30; ++row) {
    // Column 80 stays unwritten: filling it would wrap the cursor and the CR LF would then add a
    // blank row. It also serves as the cell without exact colours, expected as CellRgb{} and 0x07.
    for (int column = 1; column <= 79; ++column) {
      const CellRgb rgb = rgb_of(column, row);
      art += "\x1B[38;2;" + std::to_string(rgb.foreground >> 16) + ";" + std::to_string(rgb.foreground >> 8 & 255) +
             ";" + std::to_string(rgb.foreground & 255) + "m\x1B[48;2;" + std::to_string(rgb.background >> 16) + ";" +
             std::to_string(rgb.background >> 8 & 255) + ";" + std::to_string(rgb.background & 255) + "m\xDC";
    }
    art += "\x1B[0m\r\n";
  }
  auto source = ReplaySource::FromBytes("true.ans", art);
  const CellGrid tall = FinalPicture(*source, true);
  source = ReplaySource::FromBytes("true.ans", art);
  const CellGrid screen = FinalPicture(*source, false);
  ASSERT_EQ(tall.rows, 30);
  // The exact colours lie in a list parallel to the cells, and the loop below indexes both with
  // one number, so the sizes are checked first.
  ASSERT_EQ(tall.rgb.size(), tall.cells.size());
  ASSERT_EQ(screen.rgb.size(), screen.cells.size());
  dir_.Write("true.ans", art);
  ASSERT_EQ(RunPlayCommand({dir_.File("true.ans"), "--baud", "0", "--dump-at", "100000000", dir_.File("end.dump")}), 0);
  const TextScreen played = PageFromDump(dir_.Read("end.dump").value_or(""));
  const OpenedPicture opened = PictureCanvas(art);
  for (int row = 1; row <= 30; ++row)
    for (int column = 1; column <= 80; ++column) {
      const CellRgb expected = column <= 79 ? rgb_of(column, row) : CellRgb{};
      const size_t at = static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(column - 1);
      ASSERT_EQ(tall.rgb[at], expected) << column << "," << row;
      // The foreground is matched among sixteen colours but the background among eight, so the top
      // bit of the attribute stays clear.
      const uint8_t nearest = column <= 79 ? static_cast<uint8_t>(NearestVgaColour(expected.foreground, 16) |
                                                                   NearestVgaColour(expected.background, 8) << 4)
                                           : 0x07;
      ASSERT_EQ(tall.cells[at].attribute, nearest) << column << "," << row;
      if (row <= kCanvasRows) {
        ASSERT_EQ(opened.canvas.GetCell(CellIndexOf(column, row)).attribute, nearest);
      }
      // The page shows rows 7 to 30, then the blank row the cursor is on.
      if (row >= 7) {
        // Thirty lines leave the cursor on row 31, so six rows have scrolled off: row 7 is the
        // page's row 1 and row 30 its row 24.
        const int index = CellIndexOf(column, row - 6);
        ASSERT_EQ(screen.rgb[static_cast<size_t>(index)], expected) << column << "," << row;
        ASSERT_EQ(played.GetCell(index).attribute, nearest) << column << "," << row;
      }
    }
}

// The editor's recordings use none of the scene's sequences, and all end
// their lines in CR LF: through the replays' rules they give the pictures
// that the editor's own console and the tall canvas of before give them.
CellGrid TallOnTheEditorsConsole(const std::string& art) {
  // A second way to the tall canvas, using the editor's Display and ConsoleDriver in place of
  // ReplaySource, so the comparison does not test the replay against itself.
  Display display;
  ConsoleDriver driver(display);
  CellGrid grid;
  long long scrolled = 0, last_drawn = 0;
  // Appends one page row to the grid and remembers the last canvas row that holds more than blanks
  // on black. Rows must be added from top to bottom, since the grid is only ever appended to.
  const auto add = [&](const TextScreen& page, int row, long long canvas_row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = page.GetCell(CellIndexOf(column, row));
      grid.cells.push_back(cell);
      if (!BlankOnBlack(cell)) last_drawn = canvas_row;
    }
  };
  // Runs before the page moves, while row 1 still holds the line about to be lost. It has to be
  // set before Write, or the rows that scroll off are missing from the grid.
  driver.before_scroll = [&](const TextScreen& page) { add(page, 1, ++scrolled); };
  // Cuts the text at the first 0x1A; with none, find gives npos and substr keeps the whole text.
  driver.Write(std::string_view(art).substr(0, art.find('\x1A')));
  for (int row = 1; row <= kRows; ++row) add(display.screen, row, scrolled + row);
  // With 3 rows scrolled off and the last ink on canvas row 20, the grid has 28 rows and is cut to
  // 20. Rows that scrolled off count even when blank, and an empty picture still has one row.
  grid.rows = static_cast<int>(std::max({last_drawn, scrolled, 1LL}));
  grid.cells.resize(static_cast<size_t>(grid.rows) * kColumns);
  return grid;
}

TEST(EditorRecordings, ReplayAsTheEditorsConsoleDrawsThem) {
  // Thirty-five lines are more than the page's 25 rows, so this script covers pictures taller than
  // a page.
  std::string scrolled = "Shift-F10";
  for (int line = 1; line <= 35; ++line) scrolled += " F6 \"line " + std::to_string(line) + "\" Return";
  const std::string scripts[] = {
      FilledCanvas(),
      scrolled,
      "F8 \"Hello\" Down Tab \"World\" Alt-6 Alt-7 Alt-8 \"CDE\" Return \"FG\" Esc \"!\"",
      "F8*2 F6*4 Tab Alt-W \"y\" Down*13 Right*8 Return",
      "\"abc\" Left*3 Undo Redo Alt-X Right*4 Down*2 Backspace F3 \"rev\" Alt-1",
  };
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    Session session;
    const SessionRun run = session.Run(script, "rec");
    // An empty recording would make blank grids that agree with each other and prove nothing.
    ASSERT_FALSE(run.art.empty());
    auto source = ReplaySource::FromBytes("rec.ANS", run.art);
    const CellGrid screen = FinalPicture(*source, false);
    const TextScreen drawn = PictureOf(run.art);
    for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(screen.cells[static_cast<size_t>(i)], drawn.GetCell(i)) << i;
    // A grid carries exact colours only when the file uses them; these recordings must leave the
    // list empty, here and on the tall canvas.
    EXPECT_TRUE(screen.rgb.empty());
    source = ReplaySource::FromBytes("rec.ANS", run.art);
    const CellGrid tall = FinalPicture(*source, true);
    const CellGrid before = TallOnTheEditorsConsole(run.art);
    ASSERT_EQ(tall.rows, before.rows);
    EXPECT_TRUE(tall.cells == before.cells);
    EXPECT_TRUE(tall.rgb.empty());
  }
}

}  // namespace
}  // namespace ansireel::testing

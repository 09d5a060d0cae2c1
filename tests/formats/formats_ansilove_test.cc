// Pictures of every format ansilove reads (BIN, XBin, ADF, IDF, PCBoard,
// Tundra), rendered by both and read back into cells by matching glyphs,
// compared cell by cell: the format's layout, its palette and its font
// (those fixtures bring VGA's colours turned round and glyphs moved by one
// code, so a reader that ignores them reads other cells).
//
// ansilove takes any cell of code 1 in IDF for a run (the format's run is
// the pair 01 00), draws no character 1, 2, 4 or 6 in Tundra (they are its
// commands' codes, but a command's character is drawn as it is) and refuses
// a PCBoard file with "@X" and no hex digits (which is text): the fixtures
// have none of those.
#include <gtest/gtest.h>

#include "formats/format_fixtures.h"
#include "formats/picture_writers.h"
#include "render/render_support.h"
#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

struct Fixture {
  const char* name;  // with the extension both renderers go by
  std::string bytes;
  std::string ansilove_flags;
};

class FormatsAgainstAnsilove : public ::testing::Test {
 protected:
  void SetUp() override {
    ansilove_ = FindProgram("ansilove");
    if (!ansilove_) GTEST_SKIP() << "ansilove is not installed (make deps installs it)";
  }
  std::optional<RgbPicture> Theirs(const Fixture& f) {
    dir_.Write(f.name, f.bytes);
    const std::string command = *ansilove_ + " -q " + f.ansilove_flags + " -o " +
                                dir_.File(std::string(f.name) + ".a.png") + " " + dir_.File(f.name) +
                                " >/dev/null 2>&1";
    EXPECT_EQ(Shell(command).status, 0) << command;
    return DecodePngRgb(dir_.Read(std::string(f.name) + ".a.png").value_or(""));
  }
  std::optional<RgbPicture> Ours(const Fixture& f) {
    dir_.Write(f.name, f.bytes);
    const RenderRun run = Render(dir_.File(f.name) + " -o " + dir_.File(std::string(f.name) + ".o.png"));
    EXPECT_EQ(run.status, 0) << run.report;
    return DecodePngRgb(dir_.Read(std::string(f.name) + ".o.png").value_or(""));
  }
  std::optional<RgbPicture> Reference() {
    dir_.Write("reference.ans", ReferenceArt());
    const RenderRun run = Render(dir_.File("reference.ans") + " -o " + dir_.File("reference.png"));
    EXPECT_EQ(run.status, 0) << run.report;
    return DecodePngRgb(dir_.Read("reference.png").value_or(""));
  }

  std::optional<std::string> ansilove_;
  TempDir dir_;
};

TEST_F(FormatsAgainstAnsilove, EveryFormatReadsToTheSameCells) {
  const PictureFont font = VgaFont();
  ASSERT_EQ(font.glyphs.size(), 4096u);
  const PictureFont shifted = ShiftedGlyphs(font);
  const std::string shifted_glyphs(shifted.glyphs.begin(), shifted.glyphs.end());
  const BinaryPicture picture = PatternPicture(80, 6);
  const BinaryPicture wide = PatternPicture(160, 3);
  const BinaryPicture xbin = PatternPicture(100, 4);
  std::array<Rgb, 16> vga{};
  std::copy(std::begin(kVgaPalette), std::end(kVgaPalette), vga.begin());

  const Fixture fixtures[] = {
      {"plain.bin", Pairs(picture), "-c 80"},
      {"wide.bin", Pairs(wide) + BinSauce(160, static_cast<uint32_t>(Pairs(wide).size())), ""},
      {"raw.xb", XBinFile(xbin, 0, "", Pairs(xbin)), ""},
      {"compressed.xb", XBinFile(xbin, 4, "", CompressXBinRows(xbin)), ""},
      {"palette-font.xb", XBinFile(xbin, 1 | 2 | 4, Dac(TurnedPalette()) + shifted_glyphs, CompressXBinRows(xbin)), ""},
      {"written-font.xb", WriteXBin(xbin, shifted, TurnedPalette()), ""},
      {"font-512.xb",
       XBinFile(xbin, 2 | 16, std::string(font.glyphs.begin(), font.glyphs.end()) + shifted_glyphs, Pairs(xbin)), ""},
      {"palette-font.adf", AdfFile(TurnedPalette(), shifted, picture), ""},
      {"runs.idf", IdfFile(picture, font, vga), ""},
      {"colours.tnd", TundraFile(picture), ""},
      {"codes.pcb",
       "@X1Fwhite on blue@X4Eyellow on red\r\n@X07grey @POS:20@@X2Acolumn twenty\r\nan @ alone\r\n@X07@CLS@@X41after "
       "the clear\r\n",
       ""},
  };
  const auto our_reference = Reference();
  const auto their_reference = Theirs(Fixture{"reference.ans", ReferenceArt(), ""});
  ASSERT_TRUE(our_reference && their_reference);
  const CellReader our_reader(*our_reference, 8, 16);
  const CellReader their_reader(*their_reference, 8, 16);
  ASSERT_TRUE(our_reader.ok() && their_reader.ok());
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    const auto theirs = Theirs(f);
    const auto ours = Ours(f);
    EXPECT_TRUE(theirs && ours);
    if (!theirs || !ours) continue;
    // A picture with its own font is read with our glyphs on both sides:
    // each renderer draws the file's glyphs, not its own.
    const std::string name = f.name;
    const bool own_font = name.find("font") != std::string::npos || name.ends_with(".idf");
    const auto their_cells = (own_font ? our_reader : their_reader).Read(*theirs);
    const auto our_cells = our_reader.Read(*ours);
    ASSERT_FALSE(our_cells.empty());
    const ReadCell blank{0, 0, 0};
    const size_t rows = std::max(their_cells.size(), our_cells.size());
    int differences = 0;
    for (size_t row = 0; row < rows; ++row) {
      const size_t columns = std::max(row < their_cells.size() ? their_cells[row].size() : 0,
                                      row < our_cells.size() ? our_cells[row].size() : 0);
      for (size_t column = 0; column < columns; ++column) {
        const auto at = [&](const auto& cells) {
          return row < cells.size() && column < cells[row].size() ? cells[row][column] : blank;
        };
        const ReadCell a = at(their_cells), o = at(our_cells);
        if (a != o && ++differences <= 5)
          ADD_FAILURE() << "row " << row << " column " << column << ": ansilove " << a.code << " " << a.foreground
                        << "/" << a.background << ", ours " << o.code << " " << o.foreground << "/" << o.background;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

}  // namespace
}  // namespace ansireel::testing

// Our PNG pictures against an independent renderer, Debian's ansilove. The
// two draw with different fonts, so both pictures are read back into cells
// by matching each renderer's own glyphs (sliced from its picture of a
// reference file) and compared cell by cell.
//
// ansilove differs from a DOS screen on a few sequences: it ignores ESC [ K,
// moves TAB a fixed 8 columns and takes a bare LF as a new line even in a
// file that has CRs (ours does so only in a file without any). The fixtures
// here use none of them (rows end in CR LF or a file has no CR at all, and
// no row fills all 80 columns, where DOS wraps at once).
#include <gtest/gtest.h>

#include "render/render_support.h"
#include "support/session.h"
#include "support/shell.h"

namespace ansireel::testing {
namespace {

struct Fixture {
  const char* name;
  std::string art;
  std::string our_flags;  // both get the same meaning: iCE colours
  std::string ansilove_flags;
};

std::string Sgr(const std::string& parameters) { return "\x1B[" + parameters + "m"; }

std::string ColourArt() {
  std::string art;
  for (int bold = 0; bold < 2; ++bold)
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 8; ++fg)
        art += Sgr("0;" + std::string(bold ? "1;" : "") + "3" + std::to_string(fg) + ";4" + std::to_string(bg)) + "Ab" +
               static_cast<char>(0xB1);
      art += Sgr("0") + "\r\n";
    }
  return art;
}

std::string EveryCharacter() {
  std::string art;
  for (int code = 1; code < 256; ++code) {
    if (IsControlCode(code)) continue;
    art += Sgr("0;" + std::to_string(30 + code % 8) + ";4" + std::to_string(code / 8 % 8)) + static_cast<char>(code);
    if (code % 60 == 0) art += Sgr("0") + "\r\n";
  }
  return art + Sgr("0") + "\r\n";
}

std::string TallArt() {
  std::string art = "\x1B[2J";
  for (int row = 1; row <= 40; ++row)
    art += Sgr("0;" + std::string(row % 2 ? "1;" : "") + "3" + std::to_string(row % 8)) + "Row " + std::to_string(row) +
           " \xDB\xDC\xDF\xB0" + "\r\n";
  return art + "The end" + Sgr("0") + "\r\n";
}

std::string MovesArt() {
  return "\x1B[2J\x1B[5;10H" + Sgr("1;33;44") + "five ten\x1B[2;3Htwo\x1B[3C" + Sgr("7") + "reverse" + Sgr("0") +
         "\x1B[4;1H\x1B[2B" + Sgr("32") + "down\x1B[1A\x1B[2Dup\x1B[s\x1B[10;70Hfar\x1B[u!" + Sgr("0") + "\r\n";
}

// The replays' rules for scene files where ansilove has them too: a file
// without CR takes each LF as a new line, rows that come in at the bottom
// are blank, blank rows at the bottom are left out, and a clear screen
// starts the picture again.
std::string UnixLineEndsArt() {
  return "\x1B[1;33mmenu\n  one\n  two\x1B[0m\n\x1B[25;80H\x1B[41mX\x1B[0m\x1B[5CY" + std::string(40, '\n');
}

std::string ClearScreenArt() {
  std::string art;
  for (int row = 1; row <= 30; ++row) art += "frame one " + std::to_string(row) + "\r\n";
  return art + "\x1B[2J\x1B[1;32mframe two\x1B[0m\r\n";
}

std::string BlinkArt() {
  return Sgr("0;5;31;42") + "blinks" + Sgr("0;5;1;37;44") + " bright " + Sgr("0;34;47") + "steady" + Sgr("0") + "\r\n";
}

class AnsiloveCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    ansilove_ = FindProgram("ansilove");
    if (!ansilove_) GTEST_SKIP() << "ansilove is not installed and could not be (make deps installs it)";
  }

  std::string Ansilove(const std::string& name, const std::string& art, const std::string& flags) {
    dir_.Write(name + ".ans", art);
    const std::string command = *ansilove_ + " -q " + flags + " -o " + dir_.File(name + "-ansilove.png") + " " +
                                dir_.File(name + ".ans") + " >/dev/null 2>&1";
    EXPECT_EQ(Shell(command).status, 0) << command;
    return dir_.Read(name + "-ansilove.png").value_or("");
  }
  std::string Ours(const std::string& name, const std::string& art, const std::string& flags) {
    dir_.Write(name + ".ans", art);
    const RenderRun run = Render(dir_.File(name + ".ans") + " -o " + dir_.File(name + "-ours.png") + " " + flags);
    EXPECT_EQ(run.status, 0) << run.report;
    return dir_.Read(name + "-ours.png").value_or("");
  }

  std::optional<std::string> ansilove_;
  TempDir dir_;
};

TEST_F(AnsiloveCompare, PicturesReadBackToTheSameCells) {
  const auto ansilove_reference = DecodePngRgb(Ansilove("reference", ReferenceArt(), ""));
  const auto our_reference = DecodePngRgb(Ours("reference", ReferenceArt(), ""));
  ASSERT_TRUE(ansilove_reference && our_reference);
  const CellReader ansilove_reader(*ansilove_reference, 8, 16);
  const CellReader our_reader(*our_reference, 8, 16);
  ASSERT_TRUE(ansilove_reader.ok() && our_reader.ok());

  const Fixture fixtures[] = {
      {"colours", ColourArt(), "", ""}, {"every-character", EveryCharacter(), "", ""},
      {"tall", TallArt(), "", ""},      {"moves", MovesArt(), "", ""},
      {"blink", BlinkArt(), "", ""},    {"ice", BlinkArt(), "--ice", "-i"},
      {"unix-line-ends", UnixLineEndsArt(), "", ""}, {"clear-screen", ClearScreenArt(), "", ""},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    const auto theirs = DecodePngRgb(Ansilove(f.name, f.art, f.ansilove_flags));
    const auto ours = DecodePngRgb(Ours(f.name, f.art, f.our_flags));
    ASSERT_TRUE(theirs && ours);
    const auto their_cells = ansilove_reader.Read(*theirs);
    const auto our_cells = our_reader.Read(*ours);
    ASSERT_FALSE(our_cells.empty());
    // The pictures may differ in height only by blank rows at the bottom.
    const ReadCell blank{0, 0, 0};
    const size_t rows = std::max(their_cells.size(), our_cells.size());
    int differences = 0;
    for (size_t row = 0; row < rows; ++row)
      for (size_t column = 0; column < 80; ++column) {
        const ReadCell theirs_cell = row < their_cells.size() ? their_cells[row][column] : blank;
        const ReadCell our_cell = row < our_cells.size() ? our_cells[row][column] : blank;
        EXPECT_NE(our_cell.code, -1) << "row " << row << " column " << column;
        if (theirs_cell != our_cell && ++differences <= 5)
          ADD_FAILURE() << "row " << row << " column " << column << ": ansilove " << theirs_cell.code << " "
                        << theirs_cell.foreground << "/" << theirs_cell.background << ", ours " << our_cell.code << " "
                        << our_cell.foreground << "/" << our_cell.background;
      }
    EXPECT_EQ(differences, 0);
  }
}

}  // namespace
}  // namespace ansireel::testing

// `ansireel convert`: every writable form read back gives the picture's
// cells again; the UTF-8 form shown by `cat` on a pseudo-terminal (libvterm
// as the terminal) shows the cells the original's replay gives; the
// animation forms keep the replay, the tunes rewritten or dropped.
#include <gtest/gtest.h>

#include "app/convert_command.h"
#include "formats/ansi_writer.h"
#include "formats/format_fixtures.h"
#include "formats/sauce.h"
#include "formats/xbin_reader.h"
#include "platform/cp437.h"
#include "render/replay_render.h"
#include "replay/picture_source.h"
#include "support/session.h"
#include "terminal/emulator.h"
#include "terminal/pty_process.h"

namespace ansireel::testing {
namespace {

// Words are split at white space, so a path or option value given here cannot hold a space. The
// result is the command's exit status, 0 on success.
int Convert(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return RunConvertCommand(words);
}

// A file's picture as the program reads it: a binary format's cells, or
// the final picture of its replay on the tall canvas.
BinaryPicture ReadBack(const TempDir& dir, const std::string& name) {
  // A file that is missing goes in as empty bytes. A failed open is recorded with its message and
  // yields an empty picture, so the caller's own checks still run.
  ReplayOpenError error;
  auto input = PictureFromBytes(name, dir.Read(name).value_or(""), std::nullopt, &error);
  EXPECT_TRUE(input) << error.message;
  if (!input) return {};
  if (input->cells) return *input->cells;
  // The grid hands over only its size and cells; the palette and blink mode of a replayed picture
  // keep their defaults.
  const CellGrid grid = FinalPicture(*input->replay, true);
  BinaryPicture picture;
  picture.columns = grid.columns;
  picture.rows = grid.rows;
  picture.cells = grid.cells;
  return picture;
}

// What the screen shows of a cell: blanks are alike whatever their
// foreground, and the codes the console acts on are drawn as look-alikes.
Cell Shown(Cell cell) {
  // The attribute is dropped as well, so two blanks that differ only in foreground compare equal.
  if (IsBlankCell(cell, false)) return Cell{' ', 0};
  return Cell{DrawableCode(cell.character), cell.attribute};
}

// Rows run to the taller picture, and a place outside either one counts as a black blank. Missing
// blank rows at the end therefore pass, while a lost drawn row fails. The first difference already
// fails the test; the count only limits the messages to five.
void ExpectSameShown(const BinaryPicture& want, const BinaryPicture& got, int columns) {
  int differences = 0;
  for (int row = 0; row < std::max(want.rows, got.rows); ++row)
    for (int column = 0; column < columns; ++column) {
      const Cell a = row < want.rows && column < want.columns ? Shown(want.At(column, row)) : Cell{' ', 0};
      const Cell b = row < got.rows && column < got.columns ? Shown(got.At(column, row)) : Cell{' ', 0};
      if (!(a == b) && ++differences <= 5)
        ADD_FAILURE() << "row " << row << " column " << column << ": " << int(a.character) << "/" << int(a.attribute)
                      << " read back as " << int(b.character) << "/" << int(b.attribute);
    }
}

TEST(Convert, EveryFormReadsBackToThePicture) {
  TempDir dir;
  BinaryPicture bin = PatternPicture(80, 5, true);
  // Cells 100 to 139 are columns 20 to 59 of row 1 (100 - 80 = 20), a gap with drawn cells on both
  // sides that a writer may skip but must not close up.
  for (int i = 100; i < 140; ++i) bin.cells[i] = Cell{' ', 0x07};
  BinaryPicture wide = PatternPicture(120, 3);
  dir.Write("in.bin", Pairs(bin));
  dir.Write("wide.xb", XBinFile(wide, kXBinPalette | kXBinNonBlink, Dac(TurnedPalette()), Pairs(wide)));
  // The jump to row 5, column 10 leaves empty rows and a left margin that the written forms have
  // to keep. The 5 in the last colour sequence sets blink, the attribute's top bit.
  dir.Write("in.ans", "\x1B[2J\x1B[1;33;44mHello\x1B[0m \xDB\xB1\r\n\x1B[5;10H\x1B[5;31mthere\x1B[0m\r\n");
  for (const char* input : {"in.bin", "wide.xb", "in.ans"}) {
    SCOPED_TRACE(input);
    const BinaryPicture original = ReadBack(dir, input);
    ASSERT_GT(original.rows, 0);
    for (const char* out : {"out.ans", "out.xb", "out.bin"}) {
      SCOPED_TRACE(out);
      ASSERT_EQ(Convert(dir.File(input) + " -o " + dir.File(out)), 0);
      const BinaryPicture back = ReadBack(dir, out);
      // For the 120-column input, columns 80 to 119 are not compared in this form, and the size,
      // blink mode and palette checks below are skipped.
      if (std::string(out) == "out.ans") {
        ExpectSameShown(original, back, 80);  // a DOS screen shows 80 columns
        continue;
      }
      EXPECT_EQ(back.columns, original.columns);
      ExpectSameShown(original, back, original.columns);
      EXPECT_EQ(back.ice_colours, original.ice_colours);
      if (std::string(out) == "out.xb") {
        // An XBin file must carry a palette even when the input had none; its colours are compared
        // only when there is an original to hold them against.
        ASSERT_TRUE(back.palette.has_value());
        if (original.palette) {
          EXPECT_EQ(*back.palette, *original.palette);
        }
      }
    }
    ASSERT_EQ(Convert(dir.File(input) + " -o " + dir.File("out.txt")), 0);
    const std::string text = dir.Read("out.txt").value_or("");
    // Up to 80 columns, a text line holds 79 characters, and a wider picture keeps its full width.
    // Two bytes of line end follow: 80 by 5 gives 5 * 81 = 405 bytes, 120 by 3 gives 3 * 122 =
    // 366.
    const int columns = original.columns <= 80 ? 79 : original.columns;
    ASSERT_EQ(text.size(), static_cast<size_t>(original.rows * (columns + 2)));
    EXPECT_EQ(static_cast<uint8_t>(text[3]), original.At(3, 0).character);
  }
  // A compact ANSI of the final picture carries a record of its own.
  const std::string ans = dir.Read("out.ans").value_or("");
  // Each input overwrote out.ans, so this is the one made from in.ans, the last in the list.
  const SauceRead sauce = ReadSauce(ans);
  ASSERT_TRUE(sauce.record);
  EXPECT_EQ(sauce.record->tinfo[0], 80);
}

TEST(Convert, AnimationsKeepTheReplayAndRewriteTheTunes) {
  TempDir dir;
  // The literal is split before B because B is a hex digit and would be taken into the \x0E
  // escape. ESC[2M has a number before its M, so it is no tune and must come through every form
  // unchanged.
  dir.Write("tune.ans",
            "\x1B[2JA\x1B[MT120 CDE\x0E"
            "B\x1B[2M"
            "\xDB");
  ASSERT_EQ(Convert(dir.File("tune.ans") + " -o " + dir.File("bbs.ans") + " --animation --music-prefix |"), 0);
  const std::string bbs = dir.Read("bbs.ans").value_or("");
  // Only the bytes before 0x1A are compared, which leaves out the SAUCE record; without a 0x1A,
  // find gives npos and the whole file is compared.
  EXPECT_EQ(bbs.substr(0, bbs.find('\x1A')),
            "\x1B[2JA\x1B[|T120 CDE\x0E"
            "B\x1B[2M"
            "\xDB");
  ASSERT_EQ(Convert(dir.File("tune.ans") + " -o " + dir.File("modern.txt") + " --utf8 --animation"), 0);
  // With no music option the tune goes entirely, from ESC[M through 0x0E. ESC[H is added because a
  // DOS console homes the cursor on ESC[2J and a modern terminal does not.
  EXPECT_EQ(dir.Read("modern.txt"), "\x1B[2J\x1B[HAB\x1B[2M\u2588");
  // The .utf8ans extension alone selects UTF-8 here, without --utf8.
  ASSERT_EQ(Convert(dir.File("tune.ans") + " -o " + dir.File("banana.utf8ans") + " --animation --music bananacom"), 0);
  EXPECT_EQ(dir.Read("banana.utf8ans"),
            "\x1B[2J\x1B[HA\x1B[|T120 CDE\x0E"
            "B\x1B[2M\u2588");
  // No 0x1A and no record where cat would show them.
  EXPECT_EQ(dir.Read("banana.utf8ans")->find('\x1A'), std::string::npos);
}

TEST(Convert, TrueColourCarriesAPicturesOwnColours) {
  TempDir dir;
  const auto colour = [](uint32_t rgb) { return '\0' + U32BigEndian(rgb).substr(1); };
  // The explicit length 9 is the 0x18 byte and eight letters. Each colour is four bytes, a zero
  // and then red, green and blue, with the foreground first.
  dir.Write("exact.tnd", std::string("\x18TUNDRA24", 9) + "\x06" + "A" + colour(0x123456) + colour(0x010203));
  ASSERT_EQ(Convert(dir.File("exact.tnd") + " -o " + dir.File("exact.utf8ans") + " --truecolor"), 0);
  // 0x123456 is 18, 52, 86 in decimal, and 0x010203 is 1, 2, 3.
  EXPECT_EQ(dir.Read("exact.utf8ans"), "\x1B[0;38;2;18;52;86;48;2;1;2;3mA\x1B[0m\n");
  BinaryPicture picture = PatternPicture(2, 1);
  dir.Write("palette.xb", XBinFile(picture, kXBinPalette, Dac(TurnedPalette()), Pairs(picture)));
  ASSERT_EQ(Convert(dir.File("palette.xb") + " -o " + dir.File("palette.utf8ans") + " --truecolor"), 0);
  // The low four bits of the attribute pick the foreground's palette entry.
  const Rgb fore = TurnedPalette()[picture.cells[0].attribute & 15];
  EXPECT_NE(dir.Read("palette.utf8ans")->find("38;2;" + std::to_string(fore.r) + ";" + std::to_string(fore.g) + ";" +
                                              std::to_string(fore.b)),
            std::string::npos);
}

TEST(Convert, RefusesWhatItCannotWrite) {
  // Only the arguments are parsed, so none of these files has to exist; a string in the result is
  // the refusal.
  for (const char* line : {"", "a.ans", "a.ans -o a.png", "a.ans -o a.bin --truecolor", "a.ans -o a.xb --animation",
                           "a.ans -o a.ans --music-prefix X", "a.ans -o a.utf8ans --music-prefix M",
                           "a.ans -o a.ans --music bananacom", "a.ans -o a.ans --format gif", "a b -o c.ans"}) {
    SCOPED_TRACE(line);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseConvertArguments(words)));
  }
}

// The colours a terminal shows for a cell, as PC colour numbers (libvterm
// gives the indexed colours of 16-colour sequences).
int PcColour(const VTermColor& colour) {
  // ANSI counts red as 1 and blue as 4, the PC the other way round: index 1 becomes 4, and bright
  // index 9 becomes 8 + 4 = 12. Indexes must stay within 0 to 15. A colour that is not indexed
  // gives -1, which equals no PC colour.
  static constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  const int index = colour.indexed.idx;
  return index < 8 ? kPcOfAnsi[index] : 8 + kPcOfAnsi[index - 8];
}

// The picture must be 80 columns wide and fit the emulator's 10 rows without scrolling, since its
// cells are compared place by place.
void ShowsInATerminal(const TempDir& dir, const std::string& input, const BinaryPicture& picture) {
  ASSERT_EQ(Convert(dir.File(input) + " -o " + dir.File("out.utf8ans")), 0);
  PtyProcess::Options options;
  options.argv = {"/bin/cat", dir.File("out.utf8ans")};
  options.rows = 10;
  PtyProcess cat(options);
  ASSERT_TRUE(cat.started());
  EXPECT_EQ(cat.Wait(10000), 0);
  // The exit of cat does not mean its output has all been read, so the rest is drained before the
  // emulator is fed.
  cat.ReadUntilQuiet(200, 5000);
  Emulator terminal(10, 80);
  terminal.Feed(cat.output());
  int differences = 0;
  for (int row = 0; row < picture.rows; ++row)
    for (int column = 0; column < 80; ++column) {
      const Cell want = picture.At(column, row);
      // The emulator counts columns and rows from 1, the picture from 0. A first character of 0 is
      // a cell never written, taken as a space.
      const VTermScreenCell got = terminal.Cell(column + 1, row + 1);
      const uint32_t shape = got.chars[0] == 0 ? U' ' : got.chars[0];
      const bool blank = IsBlankCell(want, false);
      const std::string want_shape = Cp437ToUtf8(want.character);
      std::string got_shape;
      if (shape < 0x80) {
        got_shape = std::string(1, static_cast<char>(shape));
      } else {
        // Back to UTF-8 for the comparison.
        char32_t u = shape;
        if (u < 0x800) {
          got_shape = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
        } else {
          // Three bytes are enough because every code page 437 shape lies below U+10000: U+2588
          // becomes E2 96 88.
          got_shape = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (u & 0x3F))};
        }
      }
      // A blank needs only a space on a black or default background. Other cells must match in
      // shape, foreground and background; the background takes three bits, so blink is not
      // compared. Attribute 0x1E, for instance, wants foreground 14 on background 1.
      const bool same = blank ? got_shape == " " && (PcColour(got.bg) == 0 || PcColour(got.bg) == -1)
                              : got_shape == want_shape && PcColour(got.fg) == (want.attribute & 15) &&
                                    PcColour(got.bg) == ((want.attribute >> 4) & 7);
      if (!same && ++differences <= 5)
        ADD_FAILURE() << "row " << row << " column " << column << ": " << int(want.character) << "/"
                      << int(want.attribute) << " shown as U+" << std::hex << shape << " " << std::dec
                      << PcColour(got.fg) << "/" << PcColour(got.bg);
    }
  EXPECT_EQ(differences, 0);
}

// `cat` of the UTF-8 form on a pseudo-terminal, libvterm as the terminal,
// shows the picture's cells: shapes and colours.
TEST(Convert, Utf8FormShowsThePictureInAModernTerminal) {
  TempDir dir;
  BinaryPicture picture = PatternPicture(80, 6);
  for (int i = 0; i < 80; ++i) picture.cells[2 * 80 + i] = Cell{' ', 0x07};  // a blank row
  dir.Write("in.bin", Pairs(picture));
  // Codes 0x10 and 0x11 are control codes to a terminal and must arrive as their shapes. From
  // column 70, eleven of the fourteen characters fit up to column 80 and the last three run over
  // the right edge.
  dir.Write("in.ans",
            "\x1B[2J\x1B[1;33;44mHello\x1B[0m \xDB\xB1\xC9\xCD\r\n\x1B[5;10H\x1B[5;31mthere\x1B[0m\r\n"
            "\x1B[3;70H\x1B[1;36;45m\x10 right side \x11\r\n");
  for (const char* input : {"in.bin", "in.ans"}) {
    SCOPED_TRACE(input);
    ShowsInATerminal(dir, input, ReadBack(dir, input));
  }
}

}  // namespace
}  // namespace ansireel::testing

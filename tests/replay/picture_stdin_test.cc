// Standard input has no name to tell its format by: a signature at its
// start does, and the bytes looked at are still played.
#include <gtest/gtest.h>
#include <unistd.h>

#include "formats/format_fixtures.h"
#include "formats/xbin_reader.h"
#include "replay/picture_source.h"

namespace ansireel::testing {
namespace {

// `bytes` as standard input, through a pipe, while OpenPicture("-") reads it.
std::optional<PictureInput> OpenAsStandardInput(const std::string& bytes) {
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  EXPECT_EQ(::write(pipe_ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(pipe_ends[1]);
  const int saved = ::dup(STDIN_FILENO);
  ::dup2(pipe_ends[0], STDIN_FILENO);
  ::close(pipe_ends[0]);
  ReplayOpenError error;
  std::optional<PictureInput> input = OpenPicture("-", std::nullopt, &error);
  if (input && !input->cells) {
    // An ANSI stream is read while standard input is still the pipe.
    std::string all, piece;
    input->replay->set_waiting_reads(true);
    while (input->replay->Read(piece, 4) == ReplaySource::ReadState::kBytes) all += piece;
    input->replay = ReplaySource::FromBytes("standard input", all);
  }
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  return input;
}

TEST(PictureStandardInput, TakesItsFormatFromASignature) {
  const BinaryPicture picture = PatternPicture(20, 3);
  const std::optional<PictureInput> xbin = OpenAsStandardInput(XBinFile(picture, 0, "", Pairs(picture)));
  ASSERT_TRUE(xbin && xbin->cells);
  EXPECT_EQ(xbin->format, PictureFormat::kXBin);
  EXPECT_EQ(xbin->cells->cells, picture.cells);

  const std::optional<PictureInput> ansi = OpenAsStandardInput("XB\x1B[31mred");
  ASSERT_TRUE(ansi);
  EXPECT_EQ(ansi->format, PictureFormat::kAnsi);
  std::string read;
  ASSERT_EQ(ansi->replay->Read(read, 100), ReplaySource::ReadState::kBytes);
  EXPECT_EQ(read, "XB\x1B[31mred");
}

}  // namespace
}  // namespace ansireel::testing

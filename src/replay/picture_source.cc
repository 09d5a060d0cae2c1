#include "replay/picture_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "formats/ansi_writer.h"
#include "formats/sauce_writer.h"
#include "formats/tundra_reader.h"
#include "formats/xbin_reader.h"

namespace ansireel {
namespace {

// A file's content in a binary format: all of it before its SAUCE block
// (a 0x1A is a byte like any other there), without the end mark in front
// of the block; the record's size where it gives one.
std::string_view BinaryContent(std::string_view file, const std::optional<SauceRecord>& sauce) {
  std::string_view content = BeforeSauce(file, sauce);
  if (sauce && sauce->file_size > 0 && sauce->file_size <= content.size()) return content.substr(0, sauce->file_size);
  if (sauce && !content.empty() && content.back() == kEndOfFileMark) content.remove_suffix(1);
  return content;
}

// The replay's bytes: `ansi`, then the file's record again, marked with
// the picture's iCE colours, so that play and the pictures show its title
// and read the blink bit as the picture means it.
std::string WithSauce(std::string ansi, std::optional<SauceRecord> sauce, bool ice_colours) {
  if (!sauce && !ice_colours) return ansi;
  if (!sauce) sauce = EditorSauceRecord();
  sauce->data_type = static_cast<uint8_t>(SauceDataType::kCharacter);
  sauce->file_type = 1;
  sauce->tinfo[0] = kColumns;
  if (ice_colours) sauce->flags |= 1;
  sauce->file_size = static_cast<uint32_t>(ansi.size());
  ansi += kEndOfFileMark;
  return ansi + SauceBlockOf(*sauce);
}

}  // namespace

std::optional<PictureInput> PictureFromBytes(const std::string& name, std::string bytes,
                                             std::optional<PictureFormat> forced, ReplayOpenError* error) {
  const std::optional<SauceRecord> sauce = ReadSauce(bytes).record;
  PictureInput input;
  input.format = forced ? *forced : DetectFormat(std::string_view(bytes).substr(0, 16), sauce, name);
  if (input.format == PictureFormat::kAnsi) {
    input.replay = ReplaySource::FromBytes(name, std::move(bytes));
    return input;
  }
  if (!IsBinaryFormat(input.format)) {
    input.replay =
        ReplaySource::FromBytes(name, WithSauce(TextFormatToAnsi(input.format, PictureContent(bytes)), sauce, false));
    return input;
  }
  auto read = ReadBinaryPicture(input.format, BinaryContent(bytes, sauce), sauce);
  if (const std::string* problem = std::get_if<std::string>(&read)) {
    *error =
        ReplayOpenError{0, "cannot read " + name + " as " + std::string(FormatName(input.format)) + ": " + *problem};
    return std::nullopt;
  }
  input.cells = std::move(std::get<BinaryPicture>(read));
  // The screen shows 80 columns of a wider picture; its name says so
  // wherever the replay is shown.
  const std::string shown_name =
      input.ColumnsLeftOut() > 0 ? name + " (" + std::to_string(input.ColumnsLeftOut()) + " columns left out)" : name;
  input.replay =
      ReplaySource::FromBytes(shown_name, WithSauce(CompactAnsi(*input.cells), sauce, input.cells->ice_colours));
  return input;
}

std::optional<PictureInput> OpenPicture(const std::string& path, std::optional<PictureFormat> forced,
                                        ReplayOpenError* error) {
  const auto failure = [&](int error_number) {
    *error = ReplayOpenError{error_number, "cannot open " + path + ": " + std::strerror(error_number)};
    return std::nullopt;
  };
  std::string stdin_head;
  if (path == "-" && (!forced || *forced == PictureFormat::kAnsi)) {
    PictureInput input;
    input.replay = ReplaySource::Open(path, error);
    if (!input.replay) return std::nullopt;
    if (forced) return input;
    // Standard input has no name to go by, but its content may have a
    // signature. A live pipe is waited for only as long as its first bytes
    // could still be one.
    std::string_view head = input.replay->Peek(1);
    if (head == kXBinSignature.substr(0, 1)) head = input.replay->Peek(kXBinSignature.size());
    if (head == kTundraSignature.substr(0, 1)) head = input.replay->Peek(kTundraSignature.size());
    const PictureFormat format = DetectFormat(head, std::nullopt, "");
    if (format == PictureFormat::kAnsi || input.replay->read_error() != 0) return input;
    forced = format;
    stdin_head = head;
  }
  // A quick look first: an ANSI file streams, whatever its size.
  PictureInput streamed;
  streamed.replay = ReplaySource::Open(path, error);
  if (!streamed.replay) return std::nullopt;
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return failure(errno);
  std::string bytes;
  char head[16];
  const ssize_t head_bytes = path == "-" ? 0 : ::pread(fd, head, sizeof head, 0);
  if (head_bytes > 0) bytes.assign(head, static_cast<size_t>(head_bytes));
  const PictureFormat format = forced ? *forced : DetectFormat(bytes, streamed.replay->sauce(), path);
  if (format == PictureFormat::kAnsi) {
    if (fd != STDIN_FILENO) ::close(fd);
    return streamed;
  }
  bytes = stdin_head;
  char buffer[65536];
  int read_error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_error = errno;
    if (n <= 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMostPictureFileBytes) {
      read_error = EFBIG;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (fd != STDIN_FILENO) ::close(fd);
  if (read_error != 0) return failure(read_error);
  return PictureFromBytes(path, std::move(bytes), format, error);
}

}  // namespace ansireel

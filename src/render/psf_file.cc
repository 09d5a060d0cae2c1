#include "render/psf_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "system/printable_text.h"

namespace ansireel {
namespace {

ProgramEnd CannotRead(const std::string& path, int error) { return FileErrorEnd("read font", path, error); }

}  // namespace

std::variant<PsfFont, ProgramEnd> LoadPsfFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotRead(path, errno);
  // No console font comes near the limit: a larger file is no font, and
  // is not read to its end.
  std::string bytes;
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return CannotRead(path, error);
    }
    if (n == 0 || bytes.size() > kPsfMaxInflatedBytes) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  PsfResult font = ReadPsf(bytes);
  if (const PsfError* error = std::get_if<PsfError>(&font))
    return ProgramEnd{kStatusBrokenFont, "ansireel: font " + PrintableText(path) + ": " + std::string(PsfErrorText(*error))};
  return std::get<PsfFont>(std::move(font));
}

}  // namespace ansireel

/*
 * Opens ZIP packs from a path or from memory and hands out their members one at a time. Both ways
 * of opening end alike: the archive goes into a Handle, then List records the files, and callers
 * use positions in that list for Find and Read. Every libzip call goes through the table from
 * Libzip(), so each way in checks its problem text before making the first call. Read tests the
 * member's name and claimed size before it opens the data, then holds the data to that size.
 */
#include "formats/zip_pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "formats/zip_library.h"
#include "system/ascii_case.h"

namespace ansireel {
namespace {

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { Libzip().zip_fclose(file); }
};

}  // namespace

// Owns the open archive. zip_discard closes it without writing anything back.
struct ZipPack::Handle {
  zip_t* archive = nullptr;
  ~Handle() {
    if (archive) Libzip().zip_discard(archive);
  }
};

// Both kinds of slash split the name, whatever the system, so "a\..\b" is refused while "a..b"
// passes, since only a whole part equal to ".." counts. A NUL is refused because a C path would
// end there.
bool IsSafeMemberName(std::string_view name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  return name.find('\0') == std::string_view::npos;
}

bool LooksLikeZipName(std::string_view path) {
  // The length test leaves out a bare ".zip", which has no name before its extension.
  return path.size() > 4 && AsciiLower(path.substr(path.size() - 4)) == ".zip";
}

bool IsFileIdDiz(std::string_view name) {
  const size_t slash = name.find_last_of("/\\");
  return AsciiLower(slash == std::string_view::npos ? name : name.substr(slash + 1)) == "file_id.diz";
}

std::unique_ptr<ZipPack> ZipPack::Open(const std::string& path, std::string* problem, int* error_number) {
  *error_number = 0;
  // Opened here, so that a pack that cannot be read says why with its
  // error number (libzip's own open keeps only "No such file").
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  struct stat info {};
  // Takes the first failure of three. A directory needs its own test because opening one read-only
  // succeeds. The number is saved before the close below, which could change errno.
  const int open_error = fd < 0 ? errno : ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
  if (open_error != 0) {
    if (fd >= 0) ::close(fd);
    *error_number = open_error;
    *problem = std::strerror(open_error);
    return nullptr;
  }
  if (!Libzip().problem.empty()) {
    ::close(fd);
    *problem = Libzip().problem;
    return nullptr;
  }
  int code = 0;
  // Once this succeeds the descriptor belongs to libzip; until then every way out has to close it.
  zip_t* archive = Libzip().zip_fdopen(fd, 0, &code);
  if (!archive) {
    ::close(fd);
    zip_error_t error;
    Libzip().zip_error_init_with_code(&error, code);
    *problem = Libzip().zip_error_strerror(&error);
    // Only an error of the system type carries an errno; for others error_number stays 0 and the
    // text alone tells the reason.
    if (Libzip().zip_error_code_system(&error) != 0 && Libzip().zip_error_system_type(&error) == ZIP_ET_SYS)
      *error_number = Libzip().zip_error_code_system(&error);
    if (code == ZIP_ER_NOZIP) *problem = "not a ZIP pack";
    // Comes after the text is copied into problem, because this frees the string that
    // zip_error_strerror returned.
    Libzip().zip_error_fini(&error);
    return nullptr;
  }
  std::unique_ptr<ZipPack> pack(new ZipPack);
  pack->handle_ = std::make_unique<Handle>();
  pack->handle_->archive = archive;
  pack->List();
  return pack;
}

std::unique_ptr<ZipPack> ZipPack::FromBytes(std::string bytes, std::string* problem) {
  if (!Libzip().problem.empty()) {
    *problem = Libzip().problem;
    return nullptr;
  }
  std::unique_ptr<ZipPack> pack(new ZipPack);
  // Moved in before the source is made: with the free flag 0, libzip reads this buffer in place
  // and does not take it over.
  pack->memory_ = std::move(bytes);
  zip_error_t error;
  Libzip().zip_error_init(&error);
  zip_source_t* source = Libzip().zip_source_buffer_create(pack->memory_.data(), pack->memory_.size(), 0, &error);
  zip_t* archive = source ? Libzip().zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    *problem =
        Libzip().zip_error_code_zip(&error) == ZIP_ER_NOZIP ? "not a ZIP pack" : Libzip().zip_error_strerror(&error);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (source) Libzip().zip_source_free(source);
    Libzip().zip_error_fini(&error);
    return nullptr;
  }
  Libzip().zip_error_fini(&error);
  pack->handle_ = std::make_unique<Handle>();
  pack->handle_->archive = archive;
  pack->List();
  return pack;
}

ZipPack::~ZipPack() = default;

// Fills members_ and indexes_ in step, so one position serves both. With a folder as entry 0 and a
// file as entry 1, members_[0] is the file and indexes_[0] is 1. Entries that give no status or no
// name are skipped.
void ZipPack::List() {
  const zip_int64_t count = Libzip().zip_get_num_entries(handle_->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    Libzip().zip_stat_init(&stat);
    if (Libzip().zip_stat_index(handle_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0) continue;
    if (!(stat.valid & ZIP_STAT_NAME)) continue;
    const std::string name = stat.name;
    if (!name.empty() && (name.back() == '/' || name.back() == '\\')) continue;  // a folder
    // A member without a known size counts as 0 bytes, so Read refuses it as soon as it yields
    // data.
    members_.push_back(PackMember{name, (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0});
    indexes_.push_back(static_cast<uint64_t>(i));
  }
}

std::optional<size_t> ZipPack::Find(std::string_view name) const {
  const std::string wanted = AsciiLower(name);
  // Where names differ only in case or repeat, the first in pack order wins.
  for (size_t i = 0; i < members_.size(); ++i)
    if (AsciiLower(members_[i].name) == wanted) return i;
  return std::nullopt;
}

std::variant<std::string, std::string> ZipPack::Read(size_t index) const {
  using Result = std::variant<std::string, std::string>;
  // Both alternatives are strings, so only the index tells them apart: 0 holds the bytes, 1 the
  // reason.
  const auto refused = [](std::string why) { return Result(std::in_place_index<1>, std::move(why)); };
  if (index >= members_.size()) return refused("no such member");
  const PackMember& member = members_[index];
  if (!IsSafeMemberName(member.name)) return refused("its name leaves the folder");
  // This limit must come before the reserve below, which trusts the claimed size.
  if (member.size > kMostMemberBytes) return refused("larger than a picture may be");
  // A pack inside a pack is no picture; its members are not opened.
  if (LooksLikeZipName(member.name)) return refused("a pack inside the pack is not opened");
  std::unique_ptr<zip_file_t, ZipFileCloser> file(Libzip().zip_fopen_index(handle_->archive, indexes_[index], 0));
  if (!file) return refused(Libzip().zip_strerror(handle_->archive));
  std::string bytes;
  bytes.reserve(static_cast<size_t>(member.size));
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = Libzip().zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) return refused(Libzip().zip_file_strerror(file.get()));
    if (n == 0) break;
    // Never more than the pack claims: a member that holds more lies.
    if (bytes.size() + static_cast<uint64_t>(n) > member.size) return refused("it holds more than its size says");
    bytes.append(buffer, static_cast<size_t>(n));
  }
  // The loop has already refused anything longer, so a difference here means too few bytes.
  if (bytes.size() != member.size) return refused("it holds less than its size says");
  return Result(std::in_place_index<0>, std::move(bytes));
}

}  // namespace ansireel

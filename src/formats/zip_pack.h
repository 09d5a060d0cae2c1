// Art packs: ZIP files of pictures with a FILE_ID.DIZ description, read
// through libzip. Members are listed in the pack's order and read one at a
// time in bounded memory; a member that cannot be trusted (a name that
// would escape the folder it is written into, a size that is not what its
// data holds, data that does not inflate) is refused alone, with the
// reason, and the others are read as usual.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ansireel {

// The most bytes a member may inflate to.
inline constexpr uint64_t kMostMemberBytes = uint64_t{64} << 20;

struct PackMember {
  std::string name;   // as the pack gives it
  uint64_t size = 0;  // as the pack claims it
};

// Whether a member name is a plain relative path: no "..", no leading "/"
// or "\", no drive ("C:"), no empty name.
bool IsSafeMemberName(std::string_view name);
// Whether a path names a ZIP pack: its extension, then its signature.
bool LooksLikeZipName(std::string_view path);
// The description's name, any case.
bool IsFileIdDiz(std::string_view name);

class ZipPack {
 public:
  // Null with the reason ("not a ZIP pack", the system's error) when the
  // file is no pack; `error_number` is the file error's number, 0 else.
  static std::unique_ptr<ZipPack> Open(const std::string& path, std::string* problem, int* error_number);
  // The same for a pack held in memory (tests, fuzzing).
  static std::unique_ptr<ZipPack> FromBytes(std::string bytes, std::string* problem);
  ~ZipPack();
  ZipPack(const ZipPack&) = delete;
  ZipPack& operator=(const ZipPack&) = delete;

  // Files only, in the pack's order (folders are left out).
  const std::vector<PackMember>& members() const { return members_; }
  // A member's bytes, or the reason it is refused.
  std::variant<std::string, std::string> Read(size_t index) const;
  // The member of this name (any case), if the pack has it.
  std::optional<size_t> Find(std::string_view name) const;

 private:
  ZipPack() = default;
  void List();
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::vector<PackMember> members_;
  std::vector<uint64_t> indexes_;  // libzip's index of each member
  std::string memory_;             // the bytes of a pack held in memory
};

}  // namespace ansireel
